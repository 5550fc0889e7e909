/*
 * Turns a tree of typed values into a single line of text for comparison and for failure messages.
 * The writer for an object sorts its keys and hands each value to the writer for values, which
 * prints the type code and then chooses by that code between a number, quoted text, a list or a
 * nested object. Lists and objects call the same writers again, so nesting is followed as deep as
 * the tree goes.
 */
#include "TreeText.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace dispatchtest {
namespace {

using W = connection_data_wrapper;

// Printable ASCII is copied; the quote, the backslash and other bytes become a backslash, the
// decimal value and a semicolon, so a newline is written as \10; and text cannot imitate the
// tree's own punctuation. The semicolon keeps byte 1 followed by '0' apart from byte 10. The loop
// uses unsigned char so that bytes above 127 give positive numbers.
void quote(std::ostream& out, const std::string& text) {
    out << '"';
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out << c;
        } else {
            out << "\\" << static_cast<int>(c) << ";";
        }
    }
    out << '"';
}

// Declared ahead because list() calls both overloads and they in turn call list().
void write(std::ostream& out, const connection_object& tree);
void write(std::ostream& out, const W& value);

template <typename T>
void scalar(std::ostream& out, const W& value) {
    // The unary plus promotes small types to int: a byte of 65 is printed as 65 and not as 'A',
    // and true as 1. as<T>() must name the type that belongs to the value's code.
    out << +*value.as<T>();
}

template <typename List>
void list(std::ostream& out, const W& value) {
    out << '[';
    bool first = true;
    for (const auto& element : *value.as<List>()) {
        if (!first) out << ',';
        first = false;
        // The choice is made at compile time, so a branch that would not compile for an element
        // type, such as the unary plus on a string, is discarded.
        if constexpr (std::is_same_v<typename List::value_type, std::string>) {
            quote(out, element);
        } else if constexpr (std::is_same_v<typename List::value_type, std::shared_ptr<W>>) {
            write(out, *element);
        } else if constexpr (std::is_same_v<typename List::value_type, std::shared_ptr<connection_object>>) {
            write(out, *element);
        } else {
            out << +element;
        }
    }
    out << ']';
}

void write(std::ostream& out, const W& value) {
    // The code comes first, so equal numbers of different types, such as an int 5 and a long 5,
    // give different texts.
    out << value.code << ':';
    switch (value.code) {
        case W::TYPE_INT:
            return scalar<int32_t>(out, value);
        case W::TYPE_BOOL:
            return scalar<bool>(out, value);
        case W::TYPE_SHORT:
            return scalar<int16_t>(out, value);
        case W::TYPE_BYTE:
            return scalar<uint8_t>(out, value);
        case W::TYPE_LONG:
            return scalar<int64_t>(out, value);
        case W::TYPE_DOUBLE:
            return scalar<double>(out, value);
        case W::TYPE_FLOAT:
            return scalar<float>(out, value);
        case W::TYPE_STRING:
            return quote(out, *value.as<std::string>());
        case W::TYPE_OBJECT:
            return write(out, *value.as<connection_object>());
        case W::TYPE_ARRAY:
            return list<connection_array>(out, value);
        case W::TYPE_INT_ARRAY:
            return list<std::vector<int32_t>>(out, value);
        case W::TYPE_BOOL_ARRAY:
            return list<std::vector<bool>>(out, value);
        case W::TYPE_SHORT_ARRAY:
            return list<std::vector<int16_t>>(out, value);
        case W::TYPE_BYTE_ARRAY:
            return list<std::vector<uint8_t>>(out, value);
        case W::TYPE_LONG_ARRAY:
            return list<std::vector<int64_t>>(out, value);
        case W::TYPE_DOUBLE_ARRAY:
            return list<std::vector<double>>(out, value);
        case W::TYPE_FLOAT_ARRAY:
            return list<std::vector<float>>(out, value);
        case W::TYPE_STRING_ARRAY:
            return list<std::vector<std::string>>(out, value);
        case W::TYPE_OBJECT_ARRAY:
            return list<connection_object::object_list>(out, value);
    }
    // Reached only for a code that has no case above, since each case returns; the code itself has
    // already been printed.
    out << "?";
}

void write(std::ostream& out, const connection_object& tree) {
    // The keys are copied and sorted so that the order in which the container yields its entries
    // cannot affect the text.
    std::vector<std::string> keys;
    for (const auto& entry : *tree.entries) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    out << '{';
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out << ',';
        quote(out, keys[i]);
        out << '=';
        write(out, *tree.get(keys[i]));
    }
    out << '}';
}

}  // namespace

std::string treeText(const connection_object& tree) {
    std::ostringstream out;
    write(out, tree);
    return out.str();
}

}  // namespace dispatchtest
