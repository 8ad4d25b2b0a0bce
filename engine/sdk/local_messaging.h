#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/messaging.h"

namespace engine {

class WorkerPool;

// Push messaging on this machine: one registration token per service, and messages that
// something on this machine (a test, a tool) delivers. Every handler runs on the service's
// own thread, as a real service's would.
class LocalMessaging : public MessagingService {
 public:
  LocalMessaging();
  ~LocalMessaging() override;

  void AddTokenHandler(TokenHandler handler) override;
  void AddMessageHandler(MessageHandler handler) override;

  // Hands the message to every message handler.
  void Deliver(PushMessage message);
  const std::string& token() const { return token_; }

 private:
  std::mutex mutex_;
  std::vector<MessageHandler> messageHandlers_;
  std::string token_;
  std::unique_ptr<WorkerPool> worker_;
};

}  // namespace engine
