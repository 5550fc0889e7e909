#pragma once

#include <functional>
#include <string>

// Device services of the Java side that answer later.
class DeviceInfo {
public:
    // Lets the user pick a picture, which the Java side stores at the path; done(true) runs on the GL thread
    // once the file is there, done(false) when the user cancelled or the picker failed. Without a Java side
    // nothing is asked and done never runs.
    static void chooseImage(const std::string& path, const std::function<void(bool)>& done);
};
