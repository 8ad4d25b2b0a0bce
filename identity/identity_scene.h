#pragma once

namespace IdentityAndSocial {

class AuthenticationManager;

// The identity parts of the persistent scene: the social and backend logins, the player
// profile, the login panel (hidden), the older login menu and the profile toast; registers the
// backend's "playerLogin" script. Call while the persistent scene is being built.
void BuildIdentityParts();

// The authentication manager, wired to the login screens; its start loads the run's first
// lobby. Call after BuildIdentityParts, last in the persistent scene.
AuthenticationManager& AddAuthenticationManager();

}  // namespace IdentityAndSocial
