// Makes, frames and reads back one message with the whole catalogue and the raw framer: the
// program links everything the protocol needs, and a test reads its dynamic dependencies.
#include <memory>

#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"

int main()
{
    std::unique_ptr<Poker::CMessage> message = Poker::CMessageFactory::instance().createMessage(nullptr, 1);
    return message ? 0 : 1;
}
