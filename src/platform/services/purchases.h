// The in-app purchase service: products with their store details, a purchase dialog that answers
// with the product bought or why not, and receipts of what this player owns. Answers come on the
// main thread, from advance. One service is in use per process; without one nothing can be bought.
// LocalPurchases stands in for the real store on the desktop and in tests.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/services/service_queue.h"
#include "platform/scene/widgets.h"
#include "platform/util/service_slot.h"

namespace platform {

struct StoreProduct {
    std::string id, title, priceText, currency;
    double price = 0;
};

enum class PurchaseFailure { None, UserCancelled, PaymentDeclined, ProductUnavailable, StoreNotReady };
const char* purchaseFailureName(PurchaseFailure failure);

using PurchaseDone = std::function<void(const StoreProduct&, PurchaseFailure)>;

class Purchases : public ServiceSlot<Purchases> {
public:
    virtual ~Purchases() = default;

    virtual bool initialized() const = 0;
    // Whether the store holds a valid receipt of `productId` for this player.
    virtual bool hasReceipt(std::string_view productId) const = 0;
    virtual std::optional<StoreProduct> product(std::string_view productId) const = 0;
    // Opens the store's dialog; `done` hears the outcome once the player has answered it.
    virtual void purchase(const std::string& productId, PurchaseDone done) = 0;
    virtual void advance(double /*seconds*/) {}
};

// How the local store answers. In a window the player answers its dialog; headless (or with
// `answerAfterSeconds` >= 0) it answers by itself with `outcome`.
struct LocalStoreSettings {
    double initSeconds = 0.2;
    enum class Outcome { Bought, Cancelled, Declined } outcome = Outcome::Bought;
    double answerAfterSeconds = 1.0;  // < 0: wait for answer()
};

// A receipt: what was bought, when, for which device, signed with the store's key. The file of
// receipts is the store's "server"; a receipt whose signature does not check is not one.
struct Receipt {
    std::string productId, orderId, deviceId;
    double time = 0;
    std::string signature;  // HMAC-SHA256 of the other fields, hex
};
std::string receiptSignature(const Receipt& receipt, std::string_view key);
// What is wrong with `receipt` as proof that `deviceId` owns `productId`; empty when nothing is.
std::string receiptProblem(const Receipt& receipt, std::string_view productId, std::string_view deviceId,
                           std::string_view key);

class LocalPurchases : public Purchases {
public:
    // `receipts`: the store's record of this player's purchases; `key`: the key it signs them with
    // (a setting of the store, never logged). Without a key it sells nothing: what it sold could
    // not be checked.
    LocalPurchases(std::vector<StoreProduct> products, std::filesystem::path receipts, std::string key,
                   std::string deviceId, LocalStoreSettings settings = {});

    bool initialized() const override { return initialized_; }
    bool hasReceipt(std::string_view productId) const override;
    std::optional<StoreProduct> product(std::string_view productId) const override;
    void purchase(const std::string& productId, PurchaseDone done) override;
    void advance(double seconds) override { queue_.advance(seconds); }

    // The dialog on screen, if any: what a window draws as the store's card.
    const StoreProduct* dialog() const { return dialog_ ? &*dialog_ : nullptr; }
    // The player's answer to the dialog.
    void answer(LocalStoreSettings::Outcome outcome);
    LocalStoreSettings& settings() { return settings_; }

private:
    // The kept receipts; nothing, with `problem` set, when the file is there but unreadable.
    std::optional<std::vector<Receipt>> readReceipts(std::string& problem) const;
    bool keepReceipt(const Receipt& receipt);

    std::vector<StoreProduct> products_;
    std::filesystem::path receipts_;
    std::string key_, deviceId_;
    LocalStoreSettings settings_;
    bool initialized_ = false;
    std::optional<StoreProduct> dialog_;
    PurchaseDone done_;
    std::uint64_t dialogId_ = 0;
    ServiceQueue queue_;
};

// The store's own button for one product: Purchase (bound to a button's click in content) opens
// the dialog, and the listeners hear how it went; once the store is up they hear the product's
// details.
class PurchaseButton : public ComponentOf<PurchaseButton> {
public:
    std::string productId;
    Listeners<const StoreProduct&> onPurchaseComplete;
    Listeners<const StoreProduct&, PurchaseFailure> onPurchaseFailed;
    Listeners<const StoreProduct&> onProductFetched;

    void Purchase();
    void OnTick() override;
    const char* typeName() const override { return "PurchaseButton"; }

private:
    bool fetched_ = false;
};

}  // namespace platform
