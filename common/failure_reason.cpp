// The one table of the suite's reasons for a failed read or write.
#include "common/failure_reason.h"

#include "common/file_io.h"
#include "common/messages.h"

#include <cerrno>

std::string failure_reason(int error, FileUse use)
{
    if (use == FileUse::WRITE) {
        switch (error) {
        case EACCES:
        case EPERM:
        case EROFS: return "\351criture interdite";
        case ENOSPC:
        case EDQUOT: return "disque plein";
        default: return "erreur d'\351criture";
        }
    }
    switch (error) {
    case ENOENT: return REASON_MISSING;
    case EACCES:
    case EPERM: return "lecture interdite";
    case EISDIR: return REASON_DIRECTORY;
    // The player's own files are told of in a sentence of their own.
    case READ_NOT_REGULAR:
        return use == FileUse::KEPT ? "ce n'est pas un fichier" : REASON_NOT_REGULAR;
    case ENOTDIR: return "chemin invalide";
    case EFBIG: return "fichier trop gros";
    default: return "erreur de lecture";
    }
}
