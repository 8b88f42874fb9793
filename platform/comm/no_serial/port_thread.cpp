// The thread of a port's reader in a build without serial devices: a thread of the standard
// library (the simulated module needs nothing more).
#include <thread>

#include "platform/comm/comm.h"

namespace comm {

struct PortThread::Impl {
    std::thread thread;
};

PortThread::PortThread(std::function<void()> work) : impl_(std::make_unique<Impl>()) {
    impl_->thread = std::thread(std::move(work));
}

PortThread::~PortThread() { join(); }

void PortThread::join() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace comm
