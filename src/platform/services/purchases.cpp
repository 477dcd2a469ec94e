/*
 * Simulates a store that sells products and keeps signed receipts in a JSON file. purchase opens a
 * single dialog; answer, called from outside or by a timer, closes it, and for a sale signs a
 * receipt and stores it through keepReceipt before success is reported. hasReceipt reads the file
 * again on each call and counts only receipts that receiptProblem accepts for this product, device
 * and key. Results go back through queue_. PurchaseButton connects a button to whichever store is
 * current and may be gone before the answer comes.
 */
#include "platform/services/purchases.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <random>

#include "platform/util/atomic_file.h"
#include "platform/util/json.h"
#include "platform/util/log.h"
#include "platform/util/sha256.h"

namespace platform {

namespace {

// HMAC as the standard defines it for SHA-256 and its 64-byte block. A longer key is replaced by
// its digest, then zeros fill it up: a key of 100 bytes becomes 32 digest bytes and 32 zeros, one
// of exactly 64 is used as it is.
Sha256::Digest hmacSha256(std::string_view key, std::string_view message) {
    std::string k(key);
    if (k.size() > 64) {
        const Sha256::Digest d = [&] {
            Sha256 h;
            h.update(k);
            return h.finish();
        }();
        k.assign(d.begin(), d.end());
    }
    k.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (int i = 0; i < 64; ++i) {
        inner[i] = char(k[i] ^ 0x36);
        outer[i] = char(k[i] ^ 0x5c);
    }
    // The same object does the inner and then the outer hash, so finish() has to leave it ready
    // for a new message.
    Sha256 h;
    h.update(inner);
    h.update(message);
    const Sha256::Digest innerDigest = h.finish();
    h.update(outer);
    h.update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return h.finish();
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameText(std::string_view a, std::string_view b) {
    // Only a difference in length ends early, and a proper signature has a fixed length: 64 hex
    // digits for the 32 bytes of SHA-256.
    if (a.size() != b.size()) return false;
    unsigned diff = 0;
    // XOR gives 0 for equal characters, and OR keeps every bit that ever differed: 'a' against 'b'
    // leaves 3, which no later match clears.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= unsigned(a[i] ^ b[i]);
    return diff == 0;
}

// A few hundred receipts at most; a larger file was not written by the store.
constexpr std::size_t kMaxReceiptsBytes = 1u << 20;

// Seconds since 1970 as the store writes them; a time no clock gives (1e300, 0.5, NaN) has none.
bool storeTime(double t) {
    // Below 2^53 a double holds every whole number exactly, so the conversion to an integer for
    // signing loses nothing.
    return std::isfinite(t) && t == std::trunc(t) && t >= 0 && t < 0x1p53;
}

Json receiptJson(const Receipt& r) {
    return Json{{"productId", r.productId}, {"orderId", r.orderId}, {"deviceId", r.deviceId},
                {"time", r.time},           {"signature", r.signature}};
}
}  // namespace

const char* purchaseFailureName(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::None: return "none";
        case PurchaseFailure::UserCancelled: return "cancelled by the player";
        case PurchaseFailure::PaymentDeclined: return "payment declined";
        case PurchaseFailure::ProductUnavailable: return "product unavailable";
        case PurchaseFailure::StoreNotReady: return "store not ready";
    }
    return "unknown";
}

std::string receiptSignature(const Receipt& r, std::string_view key) {
    // Converting a time past the range of an integer is undefined; such a receipt signs as none.
    const std::string time = storeTime(r.time) ? std::to_string(static_cast<long long>(r.time)) : "no time";
    // The order of the fields and the newlines are part of the signature: changing either makes
    // every stored receipt fail its check. The newlines also keep "ab" + "c" apart from "a" +
    // "bc".
    const std::string message = r.productId + "\n" + r.orderId + "\n" + r.deviceId + "\n" + time;
    return toHex(hmacSha256(key, message));
}

std::string receiptProblem(const Receipt& r, std::string_view productId, std::string_view deviceId,
                           std::string_view key) {
    if (r.productId != productId) return "it is for another product";
    if (r.deviceId != deviceId) return "it is for another device";
    if (!storeTime(r.time)) return "its time is not one the store writes";
    // An empty key would still produce a signature, so it is refused before the comparison.
    if (key.empty()) return "the store has no key to check it with";
    if (!sameText(r.signature, receiptSignature(r, key))) return "its signature does not check";
    return "";
}

LocalPurchases::LocalPurchases(std::vector<StoreProduct> products, std::filesystem::path receipts, std::string key,
                               std::string deviceId, LocalStoreSettings settings)
    : products_(std::move(products)),
      receipts_(std::move(receipts)),
      key_(std::move(key)),
      deviceId_(std::move(deviceId)),
      settings_(settings) {
    // Until the queue runs this, purchase answers StoreNotReady.
    queue_.after(settings_.initSeconds, [this] { initialized_ = true; });
}

std::optional<StoreProduct> LocalPurchases::product(std::string_view productId) const {
    for (const StoreProduct& p : products_)
        if (p.id == productId) return p;
    return std::nullopt;
}

// An empty list means there is nothing stored; nullopt means there is a file that could not be
// used, with the reason in problem. keepReceipt depends on the difference, as it must not
// overwrite the second kind.
std::optional<std::vector<Receipt>> LocalPurchases::readReceipts(std::string& problem) const {
    std::vector<Receipt> out;
    if (receipts_.empty()) return out;
    std::string text, error;
    if (const int err = readStoredFile(receipts_, text, kMaxReceiptsBytes); err != 0) {
        // No file yet is the normal state before the first sale.
        if (err == ENOENT) return out;
        problem = receipts_.string() + " " + storedFileProblem(err);
        return std::nullopt;
    }
    const std::optional<Json> json = parseJson(text, error);
    if (!json || !json->is_array()) {
        problem = receipts_.string() + " is not a list of receipts" + (json ? "" : " (" + error + ")");
        return std::nullopt;
    }
    for (const Json& j : *json) {
        if (!j.is_object()) continue;
        Receipt r;
        // A missing field, or one of another type, reads as empty text. The receipt stays in the
        // list, and its signature then decides whether it counts.
        auto text = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : ""; };
        r.productId = text("productId");
        r.orderId = text("orderId");
        r.deviceId = text("deviceId");
        r.signature = text("signature");
        r.time = j.contains("time") && j["time"].is_number() ? j["time"].get<double>() : 0;
        out.push_back(std::move(r));
    }
    return out;
}

bool LocalPurchases::hasReceipt(std::string_view productId) const {
    std::string problem;
    const std::optional<std::vector<Receipt>> receipts = readReceipts(problem);
    if (!receipts) logWarning("store: " + problem);
    for (const Receipt& r : receipts.value_or(std::vector<Receipt>{})) {
        // Receipts of other products are expected in the file and passed over without a warning.
        if (r.productId != productId) continue;
        const std::string problem = receiptProblem(r, productId, deviceId_, key_);
        if (problem.empty()) return true;
        // One bad receipt does not end the search; a later valid one for the same product still
        // counts.
        logWarning("store: receipt " + r.orderId + " of " + std::string(productId) + " refused: " + problem);
    }
    return false;
}

bool LocalPurchases::keepReceipt(const Receipt& receipt) {
    // Without a path the sale goes through unrecorded, and hasReceipt will not find it afterwards.
    if (receipts_.empty()) return true;
    std::string problem;
    std::optional<std::vector<Receipt>> kept = readReceipts(problem);
    if (!kept) {
        // Written over, the receipts it held would be gone: they go aside first, or nothing is sold.
        std::string error;
        const std::optional<std::filesystem::path> aside = moveAside(receipts_, error);
        if (!aside) {
            logError("store: " + problem + "; " + error + ", so the receipt was not kept");
            return false;
        }
        logError("store: " + problem + "; moved aside to " + aside->string());
        kept.emplace();
    }
    Json all = Json::array();
    // The file is replaced as a whole, so the earlier receipts have to be written again along with
    // the new one.
    for (const Receipt& r : *kept) all.push_back(receiptJson(r));
    all.push_back(receiptJson(receipt));
    std::string error;
    if (writeFileAtomically(receipts_, writeJson(all), error)) return true;
    logError("store: the receipt was not kept (" + error + ")");
    return false;
}

void LocalPurchases::purchase(const std::string& productId, PurchaseDone done) {
    const std::optional<StoreProduct> p = product(productId);
    const StoreProduct shown = p ? *p : StoreProduct{productId, "", "", "", 0};
    // The first match wins: before start-up even an unknown product gives StoreNotReady. A second
    // purchase is refused while a dialog is open, because dialog_ and done_ hold only one.
    PurchaseFailure refused = !initialized_ ? PurchaseFailure::StoreNotReady
                              : !p          ? PurchaseFailure::ProductUnavailable
                              : dialog_     ? PurchaseFailure::StoreNotReady
                              : key_.empty() ? PurchaseFailure::StoreNotReady
                                            : PurchaseFailure::None;
    if (refused != PurchaseFailure::None) {
        // Refusals go through the queue like the other answers, so callers get them by the same
        // route.
        queue_.after(0, [done = std::move(done), shown, refused] {
            if (done) done(shown, refused);
        });
        return;
    }
    dialog_ = *p;
    done_ = std::move(done);
    // Tells this dialog from later ones. With a delay of 2 s, dialog 1 opened at 0 and answered by
    // hand at 1, and dialog 2 opened at 1.5, the first timer at 2 finds number 2 instead of 1 and
    // leaves the new dialog open.
    const std::uint64_t id = ++dialogId_;
    // A negative delay sets no timer; the dialog then waits for a call to answer.
    if (settings_.answerAfterSeconds >= 0)
        queue_.after(settings_.answerAfterSeconds, [this, id] {
            if (dialog_ && dialogId_ == id) answer(settings_.outcome);
        });
}

void LocalPurchases::answer(LocalStoreSettings::Outcome outcome) {
    if (!dialog_) return;
    const StoreProduct bought = *dialog_;
    // Emptied first, so a second answer to the same dialog returns at the top and can't sell
    // twice.
    dialog_.reset();
    PurchaseDone done = std::move(done_);
    done_ = {};
    using Outcome = LocalStoreSettings::Outcome;
    PurchaseFailure failure = outcome == Outcome::Cancelled  ? PurchaseFailure::UserCancelled
                              : outcome == Outcome::Declined ? PurchaseFailure::PaymentDeclined
                                                             : PurchaseFailure::None;
    if (failure == PurchaseFailure::None) {
        Receipt r;
        r.productId = bought.id;
        r.deviceId = deviceId_;
        r.time = double(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
        std::random_device device;
        r.orderId = "LOCAL." + std::to_string(device()) + std::to_string(device());
        // Signed last, since the signature covers the product, order, device and time set above.
        r.signature = receiptSignature(r, key_);
        // A purchase the store could not record did not happen: the player is not charged.
        if (!keepReceipt(r)) failure = PurchaseFailure::PaymentDeclined;
    }
    queue_.after(0, [done = std::move(done), bought, failure] {
        if (done) done(bought, failure);
    });
}

void PurchaseButton::Purchase() {
    Purchases* store = Purchases::current();
    if (!store) {
        logWarning("PurchaseButton: no store; " + productId + " cannot be bought here");
        onPurchaseFailed(StoreProduct{productId, "", "", "", 0}, PurchaseFailure::StoreNotReady);
        return;
    }
    // The store may answer after the button is gone, so the callback holds a handle and checks it
    // instead of keeping this.
    const Handle<PurchaseButton> self(this);
    store->purchase(productId, [self](const StoreProduct& product, PurchaseFailure failure) {
        PurchaseButton* button = self.get();
        if (!button) return;
        if (failure == PurchaseFailure::None) button->onPurchaseComplete(product);
        else button->onPurchaseFailed(product, failure);
    });
}

void PurchaseButton::OnTick() {
    if (fetched_) return;
    Purchases* store = Purchases::current();
    // The store may be set or become ready later, so the button looks again on each tick until
    // then.
    if (!store || !store->initialized()) return;
    // Set before the lookup, so it happens once: a product the store does not know is not asked
    // for again.
    fetched_ = true;
    if (const std::optional<StoreProduct> p = store->product(productId)) onProductFetched(*p);
}

}  // namespace platform
