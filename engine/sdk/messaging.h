#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// A push message as the messaging service hands it over.
struct PushMessage {
  std::string from;  // the sender
  std::string messageId;
  std::map<std::string, std::string> data;
};

// Push messaging. Handlers run on a messaging thread, never on the main thread. Any thread.
class MessagingService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~MessagingService() = default;
  // The handler gets this install's registration token soon after it is added, and any new one.
  virtual void AddTokenHandler(TokenHandler handler) = 0;
  virtual void AddMessageHandler(MessageHandler handler) = 0;
};

}  // namespace engine
