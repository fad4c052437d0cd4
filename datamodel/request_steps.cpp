/*
 * Puts a request on record at the dispatcher before its server gets the message, and turns
 * messages and failures into log text. The dispatcher works from a copy, so the original can be
 * moved out of the builder afterwards. The builder is spent after a successful send.
 */
#include "datamodel/request_steps.h"

#include "base/logging/logger.h"
#include "base/string_utf8.h"
#include "datamodel/module_statics.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/request_message.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"

namespace Poker::cdm::requests
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

void registerAndSend(CRequestDispatcher& dispatcher, CServerCB& server, CRequestMessage& request,
                     void* requester)
{
    // The record must come first: the dispatcher ignores a reply whose id is not pending, so a
    // quick answer would miss its response handler.
    dispatcher.registerRequest(server, request.message(), requester);
    server.send(request.take());
}

bool registerAndSendUnlessPending(CRequestDispatcher& dispatcher, CServerCB& server, CRequestMessage& request,
                                  void* requester)
{
    // On refusal the message stays in the builder and is freed with it.
    if (!dispatcher.registerRequestUnlessPending(server, request.message(), requester))
        return false;
    server.send(request.take());
    return true;
}

CStringUtf8 loggableText(const CMessage& message, std::uint32_t version)
{
    CStringUtf8 text = message.toString(version);
    if (message.type() != kClientPlayNowRequest)
        return text;
    static const CStringUtf8 kKey(";Password=");
    CStringUtf8 masked(text.size());
    const char* from = text.begin();
    // Copies up to and including each key, writes the stars, then skips the value.
    // "A=1;Password=xy;B=2" becomes "A=1;Password=***;B=2"; the append after the loop adds ";B=2",
    // or the whole text when no key was found.
    for (const char* at = text.find(kKey, from); at < text.end(); at = text.find(kKey, from))
    {
        masked.append(from, at + kKey.size());
        masked.append("***");
        // The value runs to the next field of the strategy or the end of the line.
        from = at + kKey.size();
        while (from < text.end() && *from != ';' && *from != '\n') ++from;
    }
    masked.append(from, text.end());
    return masked;
}

// Called from a catch block and noexcept, so the try spans even the logger look-up: an escaping
// exception would end the process. Arguments {7, 2} to operation "op" print as
// "CClientDataModel::op( 7, 2 ): " before the error text.
void logFailure(const char* operation, std::initializer_list<std::int64_t> arguments,
                const zad::base::EException& error) noexcept
{
    try
    {
        logging::CLogger& logger = requestsLogger();
        if (logger.level() > static_cast<std::int32_t>(logging::kLevelWarn))
            return;
        CStringUtf8 text(128);
        text.append("CClientDataModel::");
        text.append(operation);
        text.append("( ");
        bool first = true;
        for (std::int64_t argument : arguments)
        {
            if (!first)
                text.append(", ");
            first = false;
            text << argument;
        }
        text.append(" ): ");
        text += error.message();
        logger.log(logging::kLevelWarn, text.c_str());
    }
    catch (...)
    {
        // A failing log line must not turn a swallowed failure into a raised one.
    }
}

}  // namespace Poker::cdm::requests
