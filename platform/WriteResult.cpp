#include "platform/WriteResult.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace horalis {

WriteResult WriteResult::Failure(std::string path, int error) {
    WriteResult result;
    result.failed_ = true;
    result.error_ = error;
    result.path_ = std::move(path);
    // Thread-safe, unlike strerror.
    result.reason_ = std::generic_category().message(error);
    // Callers that still read errno after a failed write see the same cause.
    errno = error;
    return result;
}

WriteResult WriteResult::Refusal(std::string path, std::string reason) {
    WriteResult result;
    result.failed_ = true;
    result.path_ = std::move(path);
    result.reason_ = std::move(reason);
    return result;
}

} // namespace horalis
