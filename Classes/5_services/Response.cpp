/*
 * Builds autoreleased queue entries; init() stores the code and makes sure that the content object
 * is not null.
 */
#include "5_services/Response.h"

Response* Response::create(const std::string& cmd, std::shared_ptr<connection_object> obj) {
    return engine::createAutoreleased<Response>(cmd, std::move(obj));
}

bool Response::init(const std::string& cmd, std::shared_ptr<connection_object> obj) {
    this->cmd = cmd;
    this->obj = obj ? std::move(obj) : std::make_shared<connection_object>();
    return true;
}
