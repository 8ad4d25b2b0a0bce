/*
 * Supplies the login and network tests, the error text and the deferred refusal that the backend
 * wrappers share.
 */
#include "hub/backend/playfab_types.h"

#include "engine/net/delay.h"
#include "engine/net/network_state.h"
#include "engine/sdk/services.h"

namespace PlayFabKit {

std::string GenerateErrorReport(const Error& error) { return error.call + ": " + error.message; }

bool IsLoggedIn() { return engine::Services::Backend().IsLoggedIn(); }

bool IsReachable() { return engine::NetworkState::IsOnNetwork(); }

void AnswerUnsupported(const char* call, ErrorCallback failed) {
  // Posted, not called directly, so the callback never runs inside the caller's own call.
  engine::PostAfter(0, [call, failed = std::move(failed)] {
    if (failed) failed({call, "The backend service does not offer this request"});
  });
}

}  // namespace PlayFabKit
