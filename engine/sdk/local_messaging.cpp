/*
 * Push messaging that stays on this machine: work for handlers is posted to a pool of one worker
 * thread, so callers never run a handler themselves. A token handler is posted once with the token
 * made at construction, while message handlers are kept in a list shared under a mutex.
 */
#include "engine/sdk/local_messaging.h"

#include <random>

#include "engine/net/worker_pool.h"

namespace engine {

namespace {

std::string NewToken() {
  std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string token = "local-";
  for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[hex(device)];
  return token;
}

}  // namespace

LocalMessaging::LocalMessaging() : token_(NewToken()), worker_(std::make_unique<WorkerPool>(1, WorkerPool::Kind::LocalService)) {}

LocalMessaging::~LocalMessaging() { worker_->Stop(); }

void LocalMessaging::AddTokenHandler(TokenHandler handler) {
  if (!handler) return;
  worker_->Post([handler = std::move(handler), token = token_] { handler(token); });
}

void LocalMessaging::AddMessageHandler(MessageHandler handler) {
  if (!handler) return;
  std::lock_guard lock(mutex_);
  messageHandlers_.push_back(std::move(handler));
}

void LocalMessaging::Deliver(PushMessage message) {
  // Copying under the lock and calling without it lets a handler add another handler; the new one
  // sees only later messages.
  std::vector<MessageHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    handlers = messageHandlers_;
  }
  worker_->Post([handlers = std::move(handlers), message = std::move(message)] {
    for (const auto& handler : handlers) handler(message);
  });
}

}  // namespace engine
