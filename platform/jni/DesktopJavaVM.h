#pragma once

#include <string>
#include <vector>

namespace engine {

// The desktop start-up's virtual machine. On a phone the platform hands its own virtual machine to JniHelper;
// on the desktop there is none unless a Java class path is configured, in which case one is created inside
// the process and handed to JniHelper. A process can hold only one; later calls reuse it.
//
// Returns true when a virtual machine is available afterwards. An empty class path creates nothing and
// returns false, so every bridge behaves as if the Java side lacked its methods. Extra options ("-Xmx64m",
// ...) are passed to the virtual machine as they stand.
bool startDesktopJavaVM(const std::string& classPath, const std::vector<std::string>& extraOptions = {});

// The class path the desktop is configured with: the environment variable TOLVAREK_JAVA_CLASS_PATH, empty
// when unset. The start-up passes it to startDesktopJavaVM.
std::string configuredJavaClassPath();

}  // namespace engine
