/*
 * Checks the slot through which a kind of service is reached by its current() function. Services
 * set one after another lie over each other, and destroying the top one brings back the one below.
 * Setting nullptr clears them all.
 */
#include "platform/util/service_slot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Plain : public platform::ServiceSlot<Plain> {
public:
    explicit Plain(int n) : id(n) {}
    int id;
};

// Declared ahead because Kind names it as its fallback, while its definition needs Kind as a base.
class Defaulted;
// With a fallback type given, current() yields a reference and needs no null check, unlike Plain's
// pointer.
class Kind : public platform::ServiceSlot<Kind, Defaulted> {
public:
    virtual ~Kind() = default;
    virtual int id() const = 0;
};
class Defaulted : public Kind {
public:
    int id() const override { return 0; }
};
class Numbered : public Kind {
public:
    explicit Numbered(int n) : n_(n) {}
    int id() const override { return n_; }

private:
    int n_;
};

// The current id, or -1 when none is set.
int currentPlain() {
    return Plain::current() ? Plain::current()->id : -1;
}

TEST(ServiceSlot, ServicesSetOverEachOtherComeBackAsTheOnesAboveGo) {
    EXPECT_EQ(Plain::current(), nullptr);
    Plain outer(1);
    Plain::setCurrent(&outer);
    {
        Plain inner(2);
        Plain::setCurrent(&inner);
        EXPECT_EQ(currentPlain(), 2);
    }
    EXPECT_EQ(currentPlain(), 1);
    Plain::setCurrent(nullptr);
    EXPECT_EQ(Plain::current(), nullptr);
    EXPECT_FALSE(Plain::inUse());
}

TEST(ServiceSlot, OneSetAgainIsTakenBackOverThoseSetAfterItAndNoneSetLeavesNoneUnderIt) {
    Plain a(1);
    Plain::setCurrent(&a);
    {
        Plain b(2);
        Plain::setCurrent(&b);
        Plain::setCurrent(&a);  // back to a: b is let go, and may go while a is in use
        EXPECT_EQ(currentPlain(), 1);
    }
    // The end of b changes nothing, since it was no longer held by the slot.
    EXPECT_EQ(currentPlain(), 1);
    Plain::setCurrent(nullptr);
    {
        Plain c(3);
        Plain::setCurrent(&c);
    }
    EXPECT_EQ(Plain::current(), nullptr);  // a and b were let go by the nullptr
}

TEST(ServiceSlot, AKindWithAFallbackReadsItWhenNoneIsSet) {
    EXPECT_EQ(Kind::current().id(), 0);
    {
        Numbered seven(7);
        Kind::setCurrent(&seven);
        EXPECT_EQ(Kind::current().id(), 7);
    }
    EXPECT_EQ(Kind::current().id(), 0);
}

TEST(ServiceSlot, AServiceThatGoesOutOfOrderIsCaughtAndNeverLeftInUse) {
    auto below = std::make_unique<Plain>(1);
    Plain above(2);
    Plain::setCurrent(below.get());
    Plain::setCurrent(&above);
#ifndef NDEBUG
    // The death test runs the reset in a child process, so below is still alive here.
    EXPECT_DEATH(below.reset(), "a service went while one set over it is still in use");
    Plain::setCurrent(nullptr);
#else
    below.reset();
    EXPECT_EQ(currentPlain(), 2);
    Plain::setCurrent(nullptr);
    {
        // Setting and dropping one more service must end at none, not bring back the destroyed
        // one.
        Plain again(3);
        Plain::setCurrent(&again);
    }
#endif
    EXPECT_EQ(Plain::current(), nullptr);
}

}  // namespace
