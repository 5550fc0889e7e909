/*
 * Fills protobuf messages with predictable test values and turns messages into bytes. The filler
 * walks the descriptor and sets fields through reflection, so a new message type needs no code
 * here. Values depend only on the field and the nesting depth, so two messages of one type filled
 * separately are equal, which lets a test build the payload and the expected result independently.
 */
#include "MessageFill.h"

#include <string>

namespace dispatchtest {

using google::protobuf::FieldDescriptor;

void fillMessage(google::protobuf::Message& message, int depth) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        const int number = field->number();
        const bool many = field->is_repeated();
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: {
                // The value names its place: field 3 gives 103 in the outer message and 203 one
                // level down, so a mix-up of fields or levels shows in a comparison.
                const int32_t value = 100 * (depth + 1) + number;
                many ? reflection->AddInt32(&message, field, value)
                     : reflection->SetInt32(&message, field, value);
                break;
            }
            case FieldDescriptor::CPPTYPE_INT64: {
                // Five thousand million does not fit in 32 bits, so a conversion that narrows the
                // value changes it.
                const int64_t value = 5000000000LL + number;
                many ? reflection->AddInt64(&message, field, value)
                     : reflection->SetInt64(&message, field, value);
                break;
            }
            case FieldDescriptor::CPPTYPE_BOOL:
                many ? reflection->AddBool(&message, field, true)
                     : reflection->SetBool(&message, field, true);
                break;
            case FieldDescriptor::CPPTYPE_STRING: {
                const std::string value = field->name() + "-" + std::to_string(depth);
                many ? reflection->AddString(&message, field, value)
                     : reflection->SetString(&message, field, value);
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // The outer message has depth 0, so messages at depths 1 and 2 are filled and
                // those below are not created. The limit also ends the recursion for a type that
                // contains itself.
                if (depth < 2) {
                    fillMessage(many ? *reflection->AddMessage(&message, field)
                                     : *reflection->MutableMessage(&message, field),
                                depth + 1);
                }
                break;
            // Fields of the remaining kinds, such as enums and floating-point numbers, stay unset.
            default:
                break;
        }
    }
}

std::vector<uint8_t> wireBytes(const google::protobuf::Message& message) {
    const std::string bytes = message.SerializeAsString();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace dispatchtest
