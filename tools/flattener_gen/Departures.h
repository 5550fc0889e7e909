#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>

// How one field departs from the general flattening rule (its name as key, its declared type, always
// written).
struct FieldDeparture {
    std::string key;            // written under this key instead of the field name, when not empty
    bool presentOnly = false;   // written only when the message carries the field
    bool nonEmptyOnly = false;  // a repeated field written only when it has an element
    bool lowBits32 = false;     // a 64-bit field written as the low 32 bits of its value
    bool skipped = false;       // not copied at all
    std::string absentValue;    // an integer written in place of the default when the field is absent
};

// The table of departures, read from a text file of lines "<Message|file.proto> <field|*> <departure> [arg]".
// Messages are named without their package, as their flattener classes are.
class Departures {
public:
    // Reads the table; false with a message naming the line when a line cannot be read.
    bool parse(const std::string& text, std::string& error);

    // Every line must name a declared message and field and a departure that the field's declaration allows.
    bool check(const std::vector<const google::protobuf::FileDescriptor*>& files, std::string& error) const;

    bool hasFlattener(const google::protobuf::Descriptor* message) const;
    FieldDeparture forField(const google::protobuf::FieldDescriptor* field) const;

private:
    struct Line {
        int number;
        std::string message;
        std::string field;
        std::string departure;
        std::string argument;
    };
    bool checkLine(const Line& line, const google::protobuf::FieldDescriptor* field,
                   std::string& error) const;

    std::vector<Line> lines_;
    std::set<std::string> withoutFlattener_;  // message names and file names
    std::map<std::pair<std::string, std::string>, FieldDeparture> fields_;
};
