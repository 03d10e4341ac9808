/*
 * Fetches a set of key-value pairs on a worker thread, from an HTTP remote or a bundled file, and
 * holds them back until they are activated. Data moves from fetchNow through parseRemoteValues
 * into fetchedValues_, then through activate into active_, where the getters look before falling
 * back to defaults_. The mutex guards those maps, the in-flight and quitting flags and the curl
 * handle the destructor wakes. Callers get their results through the engine's main-thread queue,
 * never straight from the worker.
 */
#include "platform/services/remote_config.h"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/json/json.h"
#include "platform/services/outside_file.h"
#include "platform/services/settings.h"
#include "platform/services/url.h"

namespace platform {

namespace {

struct Answer {
  std::string body;
  bool tooBig = false;
};

// The libcurl write callback. The size is checked before appending, so the body never passes the
// limit: with 1,048,000 bytes held, a 1,000-byte chunk is refused, while one of 576 bytes just
// fits. The flag lets fetchNow tell this abort from other write errors.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  const size_t n = size * count;
  if (answer->body.size() + n > RemoteConfig::kMaxAnswerBytes) {
    answer->tooBig = true;
    return 0;  // aborts the transfer
  }
  answer->body.append(data, n);
  return n;
}

std::string seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

}  // namespace

bool parseRemoteValues(const std::string& text, std::map<std::string, RemoteValue>& values, std::string& reason) {
  Json doc;
  if (std::string error; !parseJson(text, doc, error)) {
    reason = "the answer is not JSON: " + error;
    return false;
  }
  if (!doc.is_object()) {
    reason = "the answer is not a JSON object of key -> value";
    return false;
  }
  // Values gather in a local map, so one bad entry rejects the whole answer and leaves the
  // caller's map untouched.
  std::map<std::string, RemoteValue> out;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) out[key] = value.get<std::string>();
    else if (value.is_boolean()) out[key] = value.get<bool>();
    else if (value.is_number()) out[key] = value.get<double>();
    else {
      reason = "the value of \"" + key + "\" is not a string, bool or number";
      return false;
    }
  }
  values = std::move(out);
  return true;
}

RemoteConfig::RemoteConfig(Engine& engine) : engine_(engine) {
  // Once per process, on the main thread, before any fetch thread starts.
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)curlReady;
}

RemoteConfig::~RemoteConfig() {
  // A fetch still out is abandoned, not waited for: quitting must not hang on a remote that never answers.
  {
    // Setting the flag and waking the transfer under one lock leaves no gap: perform either sees
    // quitting_ before it polls or has already published a handle to wake.
    std::lock_guard lock(mutex_);
    quitting_ = true;
    if (transfer_) curl_multi_wakeup(static_cast<CURLM*>(transfer_));
  }
  // Joined without the lock, because the worker needs mutex_ to finish and would otherwise
  // deadlock with this thread.
  if (worker_.joinable()) worker_.join();
}

void RemoteConfig::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const bool available = engine_.module<RunSettings>().settings.appServicesAvailable;
  engine_.runOnMainThread([done = std::move(done), available] {
    if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled);
  });
}

void RemoteConfig::setDefaults(std::map<std::string, RemoteValue> defaults) {
  std::lock_guard lock(mutex_);
  // Replaces the whole set; keys from an earlier call are not merged in.
  defaults_ = std::move(defaults);
}

void RemoteConfig::setTimeLimits(double connectSeconds, double fetchSeconds) {
  std::lock_guard lock(mutex_);
  // A running fetch took its own copy of the limits when it started, so new ones count from the
  // next fetch.
  connectSeconds_ = connectSeconds;
  fetchSeconds_ = fetchSeconds;
}

bool RemoteConfig::fetching() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

std::string RemoteConfig::source() const {
  const RunSettings& run = engine_.module<RunSettings>();
  if (!run.settings.remoteConfigUrl.empty()) return urlForLog(run.settings.remoteConfigUrl);
  return (run.contentDir / kBundledFile).string();
}

// The expiration is ignored. One fetch runs at a time: a second call gets a failed outcome and
// leaves the first one running.
void RemoteConfig::fetch(double, std::function<void(FetchOutcome)> done) {
  const RunSettings& run = engine_.module<RunSettings>();
  // The URL and the path are copied here, so the worker never reads RunSettings.
  const std::string url = run.settings.remoteConfigUrl;
  const std::filesystem::path file = url.empty() && !run.contentDir.empty() ? run.contentDir / kBundledFile
                                                                            : std::filesystem::path();
  double connect, total;
  {
    std::lock_guard lock(mutex_);
    if (inFlight_) {
      engine_.runOnMainThread([done = std::move(done)] {
        if (done) done({false, "a fetch is already under way"});
      });
      return;
    }
    inFlight_ = true;
    connect = connectSeconds_;
    total = fetchSeconds_;
  }
  // The previous worker has cleared inFlight_ but may not have been joined yet, and assigning over
  // a joinable std::thread terminates the program.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, url, file, connect, total, done = std::move(done)] {
    std::map<std::string, RemoteValue> values;
    FetchOutcome outcome = fetchNow(url, file, connect, total, values);
    // Stored before the completion is queued, so a callback that calls activate finds the new
    // values. A failed fetch leaves earlier fetched values alone.
    if (outcome.ok) {
      std::lock_guard lock(mutex_);
      fetchedValues_ = std::move(values);
      haveFetched_ = true;
    }
    // The completion is queued before the fetch counts as over, so a tick that sees it over also runs it.
    // A fetch abandoned at quitting has nobody left to tell.
    if (!outcome.abandoned) engine_.runOnMainThread([this, outcome, done] {
      if (!outcome.ok)
        engine_.log().warning("remote config: " + outcome.reason + "; going on with the values already there");
      if (done) done(outcome);
    });
    {
      // Cleared under the mutex, so beforeTick cannot check the flag, miss the notification and
      // then sleep.
      std::lock_guard lock(mutex_);
      inFlight_ = false;
    }
    fetched_.notify_all();
  });
}

FetchOutcome RemoteConfig::fetchNow(const std::string& url, const std::filesystem::path& file, double connect,
                                    double total, std::map<std::string, RemoteValue>& values) {
  std::string text;
  std::string where;
  if (url.empty()) {
    where = file.string();
    if (file.empty()) return {false, "no remote configured and no bundled configuration"};
    if (std::string error; !readOutsideFile(file, text, error)) return {false, "couldn't read " + where + ": " + error};
  } else {
    where = urlForLog(url);
    if (!isHttpUrl(url)) return {false, where + " is not an http or https URL"};
    CURL* curl = curl_easy_init();
    if (!curl) return {false, "couldn't start a fetch of " + where};
    Answer answer;
    // Starts zeroed, so a first byte other than zero means curl wrote a detailed message;
    // otherwise the generic text for the code is used.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes as the first URL.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for timeouts, which does not work well with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Seconds become whole milliseconds, 0.25 giving 250. Limits must not round to 0, which
    // libcurl reads as its default connect limit and as no overall limit.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::lround(connect * 1000)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(total * 1000)));
    // Turns a status of 400 or above into a failure, so an error page is not parsed as
    // configuration.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    bool abandoned = false;
    const CURLcode code = static_cast<CURLcode>(perform(curl, abandoned));
    curl_easy_cleanup(curl);
    // Tested first because an abandoned transfer still carries CURLE_OK, and its partial body
    // would otherwise go on to the parser.
    if (abandoned) return {false, "the fetch from " + where + " was abandoned: the game is quitting", true};
    // Tested before the code, which would report only a write error. The size in the text is
    // written by hand and must follow kMaxAnswerBytes.
    if (answer.tooBig) return {false, "the answer of " + where + " is bigger than 1 MiB"};
    if (code == CURLE_OPERATION_TIMEDOUT)
      return {false, "fetch from " + where + " timed out (limit " + seconds(total) + ")"};
    if (code != CURLE_OK)
      return {false, "fetch from " + where + " failed: " + (error[0] ? error : curl_easy_strerror(code))};
    text = std::move(answer.body);
  }
  std::string reason;
  if (!parseRemoteValues(text, values, reason)) return {false, where + ": " + reason};
  return {true, {}};
}

// The transfer on a multi handle the destructor can wake, so quitting ends it at once whatever it waits on
// (a connect, an answer that never comes).
int RemoteConfig::perform(void* easyHandle, bool& abandoned) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, easy);
  {
    std::lock_guard lock(mutex_);
    transfer_ = multi;
  }
  CURLcode result = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      // The transfer's own result arrives as a message; curl_multi_perform reports only faults of
      // the multi handle.
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
      break;
    }
    {
      std::lock_guard lock(mutex_);
      if (quitting_) {
        abandoned = true;
        break;
      }
    }
    // Sleeps for up to a second, less when there is traffic, a curl timer is due or a wakeup
    // comes. A wakeup sent just before this call is not lost: it makes the poll return at once.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  {
    // Withdrawn under the lock before the cleanup below, so the destructor cannot wake a freed
    // handle.
    std::lock_guard lock(mutex_);
    transfer_ = nullptr;
  }
  // The easy handle must leave the multi handle before either is cleaned up; fetchNow still owns
  // it and frees it.
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  return result;
}

// Swaps in the whole fetched set, so a key missing from the new answer falls back to its default.
// The callback gets true only when the set differs: a second call with no fetch between gives
// false.
void RemoteConfig::activate(std::function<void(bool)> done) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    if (haveFetched_) {
      changed = active_ != fetchedValues_;
      active_ = fetchedValues_;
      haveFetched_ = false;
    }
  }
  engine_.runOnMainThread([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

// The caller must hold mutex_ for as long as it uses the pointer, which points into one of the
// maps.
const RemoteValue* RemoteConfig::find(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

std::string RemoteConfig::getString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteValue* v = find(key);
  if (!v) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  if (const auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
  // Default stream formatting keeps six significant digits: 3.0 reads as "3", 0.5 as "0.5" and
  // 1234567 as "1.23457e+06".
  std::ostringstream out;
  out << std::get<double>(*v);
  return out.str();
}

bool RemoteConfig::getBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteValue* v = find(key);
  if (!v) return false;
  if (const auto* b = std::get_if<bool>(v)) return *b;
  if (const auto* d = std::get_if<double>(v)) return *d != 0;
  const std::string& s = std::get<std::string>(*v);
  // The match is exact, so "True" and "yes" read as false.
  return s == "true" || s == "1";
}

void RemoteConfig::beforeTick() {
  if (!engine_.options().simulatedClock) return;
  std::unique_lock lock(mutex_);
  if (!inFlight_) return;
  // Has no time limit of its own and relies on the fetch ending. Waiting releases the mutex, which
  // the worker needs to store its result.
  if (waitForFetches_) return fetched_.wait(lock, [&] { return !inFlight_; });
  // Waits at most one frame of real time per tick: with a frameTime of 0.02, a remote silent for
  // 10 seconds spans about 500 ticks.
  fetched_.wait_for(lock, std::chrono::duration<double>(engine_.options().frameTime), [&] { return !inFlight_; });
}

}  // namespace platform
