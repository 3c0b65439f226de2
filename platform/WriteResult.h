#pragma once
// The outcome of a change on disk: success, or the file that could not be changed and why.
// Every writer returns one, so that a failure reaches the user instead of being dropped.
#include <string>

namespace horalis {

class [[nodiscard]] WriteResult {
public:
    // Success.
    WriteResult() = default;
    // The change of `path` failed with the system error number `error` (an errno value).
    static WriteResult Failure(std::string path, int error);
    // The change of `path` was refused by this program for `reason` (no system error).
    static WriteResult Refusal(std::string path, std::string reason);

    explicit operator bool() const { return !failed_; }
    bool Failed() const { return failed_; }
    // Refused by this program (nothing was tried on disk), not failed by the system.
    bool Refused() const { return failed_ && error_ == 0; }
    const std::string& Path() const { return path_; }
    // The system error number; 0 for a refusal and for success.
    int Error() const { return error_; }
    // The system's text for the error ("No space left on device"), or the refusal's reason.
    const std::string& Reason() const { return reason_; }

    // Keeps the first failure: the result of a command that makes several changes.
    WriteResult& operator&=(const WriteResult& later) {
        if (!failed_) *this = later;
        return *this;
    }

private:
    bool failed_ = false;
    int error_ = 0;
    std::string path_;
    std::string reason_;
};

} // namespace horalis
