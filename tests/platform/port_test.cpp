/*
 * Binds components to a Port and calls them through it, checking who answers after a bind, an
 * unbind by the wrong one, a takeover and the destruction of the bound object.
 */
#include "platform/util/port.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Greeter {
public:
    virtual int greet() = 0;
    // One port for the whole program, so a binding outlives the test unless it is undone or its
    // object is destroyed.
    static inline Port<Greeter> port;

protected:
    // Protected, so nobody can delete an implementer through this interface.
    ~Greeter() = default;
};

class Host : public ComponentOf<Host>, public Greeter {
public:
    int answer = 0;
    int greet() override { return answer; }
    const char* typeName() const override { return "Host"; }
};

using Ports = testing_support::EngineTest;

TEST_F(Ports, AnImplementerServesUntilItGoesOrAnotherTakesOver) {
    EXPECT_FALSE(Greeter::port) << "nothing bound reads as not there";
    Host& first = engine.createObject("First").addComponent<Host>();
    first.answer = 1;
    Host& second = engine.createObject("Second").addComponent<Host>();
    second.answer = 2;

    Greeter::port.bind(first);
    EXPECT_EQ(Greeter::port.get()->greet(), 1);
    Greeter::port.unbind(second);
    EXPECT_EQ(Greeter::port.get()->greet(), 1) << "only the bound one may unbind itself";
    Greeter::port.bind(second);
    EXPECT_EQ(Greeter::port.get()->greet(), 2);

    // No unbind is called: destruction alone must empty the port.
    engine.destroy(second.object());
    run.runFrames(1);
    EXPECT_FALSE(Greeter::port) << "a destroyed implementer is never called";
}

}  // namespace
