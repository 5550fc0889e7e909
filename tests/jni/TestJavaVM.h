#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "jni/LocalRef.h"

namespace testing_jni {

// Starts the virtual machine of this test process once, with the test's Java classes on its class path, and
// returns the calling thread's environment. Fails the calling test when it cannot start.
JNIEnv* startJavaVM();

// A Java String[] of the texts; a null entry pointer stands for a null element.
engine::LocalRef<jobjectArray> newStringArray(JNIEnv* env, const std::vector<const char*>& texts);

// What the test main activity recorded since the last call, oldest first.
std::vector<std::string> takeActivityCalls();

// The mobile operator's name that the test main activity reports from now on.
void setActivityOperator(const std::string& name);

}  // namespace testing_jni
