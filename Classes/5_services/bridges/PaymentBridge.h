#pragma once

#include <string>

// Payments, support contacts, the clipboard and the device's identity, reached through the main activity.
// Without the Java side (or the method) the actions do nothing and the texts are empty.
class PaymentBridge {
public:
    static void smsPayment(const std::string& number, const std::string& text);
    // The purchase result comes back through the main activity's native method for purchases.
    static void iapPayment(const std::string& product);
    static void callMeMaybe(const std::string& number);
    static void messageFB(const std::string& link);
    static void openUrl(const std::string& url);

    static std::string getOperator();
    static std::string getIMEI();
    static std::string getModel();
    static std::string getClipboardData();
    static void setClipboardData(const std::string& text);

    // Reports a completed top-up.
    static void trackRevenue(const std::string& user, const std::string& channel, double amount);
};
