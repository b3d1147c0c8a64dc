#include "facetor/object_io.h"

namespace facetor {

bool import_object_file(const std::string&)
{
    return false;
}

bool export_object_file(const std::string&)
{
    return false;
}

}  // namespace facetor
