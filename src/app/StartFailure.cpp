/*
 * Keeps one reason and cause for the whole process, replaced together by SetStartFailure; before
 * that the getters give "" and Other.
 */
#include "app/StartFailure.h"

namespace {
struct Failure {
    std::string reason;
    StartCause cause = StartCause::Other;
};
Failure& failure() {
    static Failure failure;
    return failure;
}
}  // namespace

const std::string& StartFailure() {
    return failure().reason;
}

StartCause StartFailureCause() {
    return failure().cause;
}

void SetStartFailure(const std::string& reason, StartCause cause) {
    failure() = {reason, cause};
}
