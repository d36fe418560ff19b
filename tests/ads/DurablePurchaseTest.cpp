// A purchase survives the game being killed the moment after: a child process buys ad removal
// on the shipped home screen with the real store and is killed at once.
#include "tests/ads/AdsFixture.h"
#include "tests/store/ScratchDirectory.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

class DurablePurchaseTest : public AdsFixture {
protected:
    ScratchDirectory dir;
};

TEST_F(DurablePurchaseTest, CoinsAndTheFlagOutliveAKillRightAfterTheBuy) {
    Settings::openAt(dir.path());
    Settings::setInt("Coins", 170);
    open("Giris");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HandlerBinding buy;
        buy.target = "/RemoveAdsSistemi#RemoveAdsSistemi.RemoveAdsBuyButton";
        buy.invoke();
        raise(SIGKILL); // no save, no shut-down
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Settings::openAt(dir.path()); // read what the child left on disk
    EXPECT_EQ(Settings::getInt("Coins"), 20);
    EXPECT_EQ(Settings::getInt("RemoveAdsdurumu"), 1);
    Settings::useInMemory();
}

} // namespace
} // namespace jobsite::game::test
