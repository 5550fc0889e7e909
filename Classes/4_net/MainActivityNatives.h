#pragma once

// The native methods of the app's main activity, through which the Java side reports the outcomes of a
// store purchase, the social-network login and the free-gold actions:
//
//   awesomeIAPCppFunction(String s, String r)       sends "iapG" with "s" and "r" to the zone
//   awesomeFacebookCppFunction(String token, String id)
//                                                   logs in with the social-network token under the id; the
//                                                   texts "ombrout" (the user left) and "ombrerr" (the SDK
//                                                   failed) in place of a token are queued as that event and
//                                                   nothing else happens
//   awesomeLikeCppFunction(), awesomeShareCppFunction(), awesomeRateCppFunction()
//                                                   claim the free gold (Connector::processLikeFacebook...)
//   awesomeDeeplinkfacebook()                       sets game_config::__GET_DEEP_LINK__
//
// They may be called on any Java thread. Each copies its arguments (a null string reads as empty) and posts
// the rest of its work to the GL thread, where it runs at the start of the next frame in the order posted.
// On the device the virtual machine finds them by their exported names (Java_<main activity class>_...,
// from the same build setting as JniHelper's class name);
// a virtual machine embedded in the process needs them bound with registerMainActivityNatives().
//
// Binds the six methods to the main activity class that JniHelper names. False when there is no virtual
// machine, no such class, or the class does not declare them.
bool registerMainActivityNatives();
