/*
 * Registers templates and assets under paths, then checks what comes back for those paths. A
 * template's function runs for each Instantiate and builds a new tree, while an asset's function
 * runs once, on the first Load, and later loads share its result. Instantiate needs a living scene
 * to build in; the asset tests work without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace {
struct Link : Component {
    Transform* target = nullptr;
};
}  // namespace

TEST(Resources, EachCopyIsAFreshTreeWhoseReferencesPointInsideIt) {
    Resources::RegisterTemplate("Objects/Thing", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("Thing");
        root.transform().localPosition = {0, 1, 0};
        GameObject& part = s.CreateObject("Part");
        part.transform().SetParent(&root.transform());
        // The link is set while the tree is built, so each run of the function ties the root to
        // the part made in that same run.
        root.AddComponent<Link>().target = &part.transform();
        return root;
    });
    Scene scene;
    GameObject& a = Instantiate("Objects/Thing");
    GameObject& b = Instantiate("Objects/Thing");
    EXPECT_NE(&a, &b);
    // Find searches below this copy only, so a link into the other copy would fail here.
    EXPECT_EQ(a.GetComponent<Link>()->target, a.transform().Find("Part"));
    EXPECT_EQ(b.GetComponent<Link>()->target, b.transform().Find("Part"));
    EXPECT_EQ(a.transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(a.templatePath(), "Objects/Thing");
    // The path is recorded on the root of the copy; its children keep an empty one.
    EXPECT_EQ(a.transform().Find("Part")->gameObject().templatePath(), "");
}

TEST(Resources, SharedAssetsAreMadeOnceOnFirstLoad) {
    int made = 0;
    Resources::RegisterAsset<std::string>("Texts/Hello", [&] {
        ++made;
        return std::make_shared<std::string>("hello");
    });
    EXPECT_EQ(made, 0);
    std::string& first = Resources::Load<std::string>("Texts/Hello");
    std::string& second = Resources::Load<std::string>("Texts/Hello");
    // Equal addresses show that both loads hand out one object, not two equal strings.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(made, 1);
}

TEST(Resources, AssetPathsListsTheAssetsOfOneTypeInPathOrderWithoutMakingThem) {
    int made = 0;
    const auto text = [&] {
        ++made;
        return std::make_shared<std::string>();
    };
    Resources::RegisterAsset<std::string>("Texts/B", text);
    Resources::RegisterAsset<int>("Numbers/A", [&] {
        ++made;
        return std::make_shared<int>();
    });
    Resources::RegisterAsset<std::string>("Texts/A", text);
    // B was registered before A, so this order comes from the paths. The list is compared whole: a
    // string asset left registered by another test would fail it.
    EXPECT_EQ(Resources::AssetPaths<std::string>(),
              (std::vector<std::string>{"Texts/A", "Texts/B"}));
    EXPECT_EQ(Resources::AssetPaths<int>(), std::vector<std::string>{"Numbers/A"});
    // A type with no assets gives an empty list and is not an error.
    EXPECT_TRUE(Resources::AssetPaths<float>().empty());
    EXPECT_EQ(made, 0);
}

TEST(ResourcesDeath, UnknownPathIsFatal) {
    Scene scene;
    EXPECT_DEATH_IF_SUPPORTED(Instantiate("Objects/Missing"), "no template at \"Objects/Missing\"");
    EXPECT_DEATH_IF_SUPPORTED(Resources::Load<int>("Nothing"), "no asset");
}
