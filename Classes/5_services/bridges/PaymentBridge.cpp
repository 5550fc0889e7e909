/*
 * Passes payment, contact, clipboard and device requests to static Java methods of the main
 * activity. Phone numbers and addresses first go through handoff_checks, and a refused one ends in
 * a log line without any Java call. Products, message texts and clipboard texts are passed on as
 * given. No state is kept here, so the calls need no order among themselves.
 */
#include "5_services/bridges/PaymentBridge.h"

#include <optional>

#include "5_services/bridges/handoff_checks.h"
#include "engine/base/Log.h"
#include "jni/JniHelper.h"

using engine::JniHelper;

namespace {

// JNI signatures: one String in and nothing back, or nothing in and a String back. A Java method
// reached through callWithText or askText must have exactly that shape, since JNI looks methods up
// by name and signature together.
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kReturnsText = "()Ljava/lang/String;";

void callWithText(const char* method, const std::string& text) {
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), method, kText, text);
}

// Numbers and links come from the server: a number with service codes ("*", "#") or an address of another
// scheme ("javascript:", "intent:", "file:") must not reach the device. The refused value is not logged.
// The device gets the number without the blanks, dots and dashes it was written with.
std::optional<std::string> numberToDial(const char* action, const std::string& number) {
    // "1900 1234" comes back as "19001234", while "*101#" fails at its first character and gives
    // nullopt, on which the callers return.
    if (auto dial = handoff_checks::dialNumber(number)) return dial;
    engine::log("PaymentBridge: %s refused: not a phone number", action);
    return std::nullopt;
}

bool mayOpen(const char* action, const std::string& address) {
    if (handoff_checks::isWebAddress(address)) return true;
    engine::log("PaymentBridge: %s refused: not an http or https address", action);
    return false;
}

std::string askText(const char* method) {
    return JniHelper::callStaticStringMethod(JniHelper::mainActivityClassName(), method, kReturnsText);
}

}  // namespace

void PaymentBridge::smsPayment(const std::string& number, const std::string& text) {
    const auto dial = numberToDial("SMS", number);
    if (!dial) return;
    // Java gets the cleaned number in *dial, not the text the caller passed. The message body is
    // not checked.
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "sendSMSAuto",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", *dial, text);
}

void PaymentBridge::iapPayment(const std::string& product) {
    callWithText("sendIAP", product);
}
void PaymentBridge::callMeMaybe(const std::string& number) {
    const auto dial = numberToDial("call", number);
    if (!dial) return;
    callWithText("CallMobileSupport", *dial);
}
void PaymentBridge::messageFB(const std::string& link) {
    if (!mayOpen("messenger link", link)) return;
    callWithText("callFacebookMessage", link);
}
void PaymentBridge::openUrl(const std::string& url) {
    if (!mayOpen("address", url)) return;
    callWithText("OpenUrl", url);
}
void PaymentBridge::setClipboardData(const std::string& text) {
    callWithText("setClipboardData", text);
}

std::string PaymentBridge::getOperator() {
    return askText("getOperator");
}
std::string PaymentBridge::getIMEI() {
    return askText("getIMEI");
}
std::string PaymentBridge::getModel() {
    return askText("getDeviceName");
}
std::string PaymentBridge::getClipboardData() {
    return askText("getClipboardData");
}

void PaymentBridge::trackRevenue(const std::string& user, const std::string& channel, double amount) {
    // The D in the signature stands for the double amount; arguments and signature must keep the
    // same order.
    JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "trackRevenueJNI",
                                    "(Ljava/lang/String;Ljava/lang/String;D)V", user, channel, amount);
}
