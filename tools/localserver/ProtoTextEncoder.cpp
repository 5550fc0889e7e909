/*
 * Turns protobuf text format into the serialised bytes of a named message, with the message type
 * looked up by name at run time. The encoder indexes the messages of a list of schema files once;
 * a call then resolves the name, parses the text into a message object and serialises it. A schema
 * file that the pool lacks is noted during construction and reported by the encode calls. The
 * encoder is handed out as a callable, which the parse options register under `proto`.
 */
#include "localserver/ProtoTextEncoder.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "ProtoMessages/v2.game.common.pb.h"

namespace localserver {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::DynamicMessageFactory;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

// Keeps the first complaint of the text-format parser, with its line counted from 1.
class FirstError : public google::protobuf::io::ErrorCollector {
public:
    explicit FirstError(PayloadError& error) : error_(error) {}

    void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
        // A non-empty message marks the slot as taken, so the caller must pass in an error whose
        // message is still empty.
        if (!error_.message.empty()) return;
        error_.line = line + 1;
        error_.message = message;
        (void)column;
    }

private:
    PayloadError& error_;
};

class ProtoTextEncoder {
public:
    // List a file once: a second listing would index its messages again and make their bare names
    // ambiguous.
    ProtoTextEncoder(const DescriptorPool& pool, const std::vector<std::string>& files) : pool_(pool) {
        for (const std::string& name : files) {
            const FileDescriptor* file = pool.FindFileByName(name);
            if (file == nullptr) {
                missingFiles_ += (missingFiles_.empty() ? "" : ", ") + name;
                continue;
            }
            files_.insert(file);
            // Only top-level messages are indexed by bare name; a nested one is reached by its
            // full name.
            for (int i = 0; i < file->message_type_count(); ++i) {
                const Descriptor* message = file->message_type(i);
                byBareName_[message->name()].push_back(message);
            }
        }
    }

    bool Encode(const std::string& name, const std::string& text, std::vector<std::uint8_t>& out,
                PayloadError& error) const {
        // One missing file fails every call, even for a message whose own file was found.
        if (!missingFiles_.empty()) {
            error.message = "schemas not registered with the protobuf runtime: " + missingFiles_;
            return false;
        }
        const Descriptor* type = Find(name, error.message);
        if (type == nullptr) return false;
        // The factory owns the prototype and must outlive the message made from it, so it is
        // declared first and destroyed last.
        DynamicMessageFactory factory(&pool_);
        factory.SetDelegateToGeneratedFactory(true);
        std::unique_ptr<Message> message(factory.GetPrototype(type)->New());
        FirstError errors(error);
        google::protobuf::TextFormat::Parser parser;
        parser.RecordErrorsTo(&errors);
        if (!parser.ParseFromString(text, message.get())) {
            if (error.message.empty()) error.message = "not a valid " + type->full_name();
            return false;
        }
        std::string bytes;
        if (!message->SerializeToString(&bytes)) {
            error.message = "cannot serialise " + type->full_name();
            return false;
        }
        // `out` is written only here, so a failed call leaves it as it was.
        out.assign(bytes.begin(), bytes.end());
        return true;
    }

private:
    const Descriptor* Find(const std::string& name, std::string& error) const {
        if (name.empty()) {
            error = "needs a message name, as in proto PB_Name { ... }";
            return nullptr;
        }
        // A dot marks a full name, which goes to the pool; a bare name goes to the index.
        if (name.find('.') != std::string::npos) {
            const Descriptor* type = pool_.FindMessageTypeByName(name);
            // The pool can hold more files than the listed ones, so a message found there must
            // also belong to one of them.
            if (type != nullptr && files_.count(type->file()) != 0) return type;
            error = "unknown message " + name;
            return nullptr;
        }
        const auto found = byBareName_.find(name);
        if (found == byBareName_.end()) {
            error = "unknown message " + name;
            return nullptr;
        }
        if (found->second.size() > 1) {
            std::ostringstream candidates;
            for (const Descriptor* type : found->second) {
                candidates << (type == found->second.front() ? "" : ", ") << type->full_name();
            }
            error = "ambiguous message name " + name + " (" + candidates.str() + "): write its full name";
            return nullptr;
        }
        return found->second.front();
    }

    const DescriptorPool& pool_;
    std::set<const FileDescriptor*> files_;
    std::map<std::string, std::vector<const Descriptor*>> byBareName_;
    std::string missingFiles_;
};

// The schema file names, from the build: "api.proto,common.proto,...".
std::vector<std::string> WireSchemaFiles() {
    std::vector<std::string> files;
    std::istringstream list(LOCALSERVER_WIRE_SCHEMAS);
    for (std::string name; std::getline(list, name, ',');) files.push_back(name);
    return files;
}

}  // namespace

PayloadEncoder MakeProtoTextEncoder(const DescriptorPool& pool, const std::vector<std::string>& files) {
    // Copies of the callable share this one encoder, so the index is built once and lives until
    // the last copy is gone.
    auto encoder = std::make_shared<const ProtoTextEncoder>(pool, files);
    return [encoder](const std::string& name, const std::string& text, std::vector<std::uint8_t>& out,
                     PayloadError& error) { return encoder->Encode(name, text, out, error); };
}

PayloadEncoder WireSchemaEncoder() {
    // The pool is reached through a generated class so that the linker keeps the message library, whose
    // loading registers every schema file.
    const DescriptorPool* pool =
        v2::game::message::protobuf::ingame::common::PBPlayerPosition::descriptor()->file()->pool();
    return MakeProtoTextEncoder(*pool, WireSchemaFiles());
}

ParseOptions ProtoParseOptions() {
    ParseOptions options;
    options.encoders["proto"] = WireSchemaEncoder();
    return options;
}

}  // namespace localserver
