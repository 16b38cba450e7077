/*
 * Turns a change and its price into a list of payments, has RunPaidTransaction carry them out and
 * reports what is held afterwards. The price is tested twice: here, to refuse before the database
 * is opened, and again with the payment, since applying an earlier record may have altered the
 * amount. The form taking a plain price builds the change and passes it on.
 */
#include "data/PaidWrite.h"

#include "data/Database.h"
#include "engine/Log.h"

int StoredInt(const std::vector<RecordedSetting>& values, const char* key, int otherwise) {
    for (const RecordedSetting& setting : values) {
        if (const int* number = std::get_if<int>(&setting.value); number && setting.key == key) return *number;
    }
    return otherwise;
}

PaidWriteResult DeliverThenPay(const PaidChange& change, std::vector<RecordedSetting>* values) {
    const bool paysCurrency = change.currencyKey != nullptr && change.pay;
    const auto amount = [&] { return change.currencyKey ? ReadAmount(change.currencyKey) : std::optional<int>(0); };
    const std::optional<int> read = amount();
    const int held = read.value_or(0);
    // A currency that holds no number is refused below, with the rest.
    if (paysCurrency && read && !change.pay(held)) return {PaidWriteStatus::NotEnough, held};

    std::vector<SettingPayment> payments;
    // First in the list, so StoredInt, which stops at the first match, finds the currency before
    // an extra with the same key.
    if (paysCurrency) payments.push_back({change.currencyKey, change.pay});
    payments.insert(payments.end(), change.extras.begin(), change.extras.end());

    PaidTransactionResult paid;
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        std::function<bool()> work;
        // Left empty when nothing is delivered: a lambda around an empty deliver would count as
        // work, and calling it would throw.
        if (change.deliver) work = [&] { return change.deliver(*db); };
        paid = RunPaidTransaction(*db, work, payments, change.tag);
        db->CloseDB();
    }
    const int now = amount().value_or(0);
    if (values) *values = paid.outcome == PaidOutcome::Stored ? paid.values : std::vector<RecordedSetting>{};
    switch (paid.outcome) {
        case PaidOutcome::Stored:
            // The stored value goes before the settings, which may not have taken it yet: with 100
            // held and a price of 30, they can still say 100 while 70 is recorded.
            return {PaidWriteStatus::Paid, paysCurrency ? StoredInt(paid.values, change.currencyKey, now) : now};
        case PaidOutcome::NotEnough:
            return {PaidWriteStatus::NotEnough, now};
        case PaidOutcome::NotStored:
            break;
    }
    if (paid.unreadable) {
        engine::platformLog(engine::LogLevel::Error, change.tag,
                            "%s was not stored: %s in the settings holds no whole number, which is not written over; "
                            "nothing paid",
                            change.what.c_str(), paid.unreadable);
    } else {
        engine::platformLog(engine::LogLevel::Error, change.tag, "%s was not stored: nothing paid",
                            change.what.c_str());
    }
    return {PaidWriteStatus::WriteFailed, now};
}

PaidWriteResult DeliverThenPay(const char* tag, const char* what, const char* currencyKey, int price,
                               const std::function<bool(Database&)>& deliver,
                               const std::vector<SettingPayment>& extras) {
    PaidChange change{tag, what, currencyKey, nullptr, extras, deliver};
    // A price of 0 leaves pay empty, so the currency is neither tested nor written.
    if (price != 0) {
        change.pay = [price](int held) -> std::optional<int> {
            // At a price of 30, 30 held leaves 0 and 29 held is refused.
            if (price < 0 || held < price) return std::nullopt;
            return held - price;
        };
    }
    if (price < 0) return {PaidWriteStatus::NotEnough, ReadAmount(currencyKey).value_or(0)};
    return DeliverThenPay(change);
}
