// The GL half's services, empty until tracelay_gl fills them in.
#include "tracelay/gl_services.h"

namespace tracelay {

GlServices gl_services;

}  // namespace tracelay
