/*
 * Defines the lobby's fixed texts and the one function that turns an entry into its display form.
 * The header must stay included here: its extern declarations give these constants external
 * linkage, which a const at namespace scope would otherwise lack.
 */
#include "lobby/raw_string.h"

#include "core/Utils.h"

namespace raw_string {

const std::string __TNHAN__ = "SMS";
const std::string __TCAO__ = "CARD";
const std::string __CV_R__ = "Chuyển vàng thành công: ";
const std::string ERRCODE2 = "Bạn không đủ vàng. Bạn có muốn nạp thêm vàng không?";
// The card value goes between this text and the next; neither carries a space at the join, so the
// caller adds them.
const std::string __NOTI_NT_1_ = "Thẻ cào mệnh giá";
const std::string __NOTI_NT_2_ = "của bạn đã được duyệt. Vào mục lịch sử để xem mã thẻ.";
const std::string __NOTI_NT_3_ = "Yêu cầu đổi thưởng của bạn đang được xử lý. Vào mục lịch sử để theo dõi.";
const std::string FORGET_PASSWORD_TEXT =
    "Để lấy lại mật khẩu, hãy gửi tin nhắn theo cú pháp dưới đây từ số điện thoại đã đăng ký:";
const std::string __DT__ = "ĐỔI THƯỞNG";
const std::string MARQUEE_DEFAULT_TITLE = "Chào mừng bạn đến với Tolvarek! Chúc bạn chơi game vui vẻ.";

// The size is in bytes, not letters, so accented text counts more than its visible length.
std::string text(const std::string& entry) {
    return Utils::outputString(entry.c_str(), static_cast<unsigned>(entry.size()));
}

}  // namespace raw_string
