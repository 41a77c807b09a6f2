/*
 * Hands one piece of bus work from the calling thread to a single long-lived thread and lets the
 * caller wait for it, with or without a time limit. BusWorker queues a Job that both sides share;
 * the bus thread runs it, stores what it threw, calls finished and only then marks it done. The
 * job's own mutex guards that mark, while a separate one guards the queue.
 */
#include "platform/gui/BusWait.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace gui {

struct BusWorker::Job {
    const std::function<void()>* work;
    std::function<void()> finished;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

namespace {

// The one thread bus work runs on; jobs come one at a time, as only one operation waits.
class BusThread {
public:
    static BusThread& Instance() {
        static BusThread thread;
        return thread;
    }

    void Submit(std::shared_ptr<BusWorker::Job> job) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        wake_.notify_one();
    }

private:
    BusThread() : thread_([this] { Serve(); }) {}
    ~BusThread() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_one();
        }
        thread_.join();
    }

    void Serve() {
        for (;;) {
            std::shared_ptr<BusWorker::Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) {
                    // Reached only when stopping with nothing queued, so jobs submitted before the
                    // stop still run.
                    return;
                }
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            try {
                (*job->work)();
            } catch (...) {
                job->failure = std::current_exception();
            }
            // Before the job is done: whoever waits on it may take down what finished touches
            // as soon as it is.
            if (job->finished) {
                job->finished();
            }
            {
                const std::lock_guard lock(job->mutex);
                job->done = true;
            }
            // The local shared_ptr keeps the job alive here, even if the waiting BusWorker has
            // already gone.
            job->ended.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BusWorker::Job>> queue_;
    bool stopping_ = false;
    // Declared last, because Serve starts at once and uses the members above.
    std::thread thread_;
};

} // namespace

BusWorker::BusWorker(const std::function<void()>& work, std::function<void()> finished)
    : job_(std::make_shared<Job>()) {
    // Only the address is kept: the caller's function must outlive the job, which the destructor's
    // wait makes possible.
    job_->work = &work;
    job_->finished = std::move(finished);
    BusThread::Instance().Submit(job_);
}

BusWorker::~BusWorker() {
    std::unique_lock lock(job_->mutex);
    job_->ended.wait(lock, [this] { return job_->done; });
}

bool BusWorker::Done() const {
    const std::lock_guard lock(job_->mutex);
    return job_->done;
}

bool BusWorker::WaitFor(std::chrono::microseconds time) {
    std::unique_lock lock(job_->mutex);
    return job_->ended.wait_for(lock, time, [this] { return job_->done; });
}

void BusWorker::Join() {
    {
        std::unique_lock lock(job_->mutex);
        job_->ended.wait(lock, [this] { return job_->done; });
    }
    if (job_->failure) {
        // The exchange clears the failure, so a second Join returns normally.
        std::rethrow_exception(std::exchange(job_->failure, nullptr));
    }
}

std::string WaitIndicatorText(const std::string& header) {
    if (header.empty()) {
        return std::string(kWaitIndicatorTitle) + "...";
    }
    return std::string(kWaitIndicatorTitle) + " to answer " + header;
}

} // namespace gui
