#pragma once

// The social network's login on the Java side. Its result comes back through the main activity's native
// method for the social login.
class FacebookBridge {
public:
    static void loginFacebook();
};
