#pragma once

#include <string>

// The actions that earn free gold: sharing, rating the app, liking the page. Each outcome comes back through
// a native method of the main activity.
class FreecointBridge {
public:
    static void shareFB(const std::string& caption, const std::string& description, const std::string& link);
    static void rateFiveStar();
    // page: the social page id from the server metadata.
    static void likePage(const std::string& page);
};
