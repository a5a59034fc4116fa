/*
 * Tests the runtime introspection helpers and the property-based dictionary mapping against
 * hand-made class descriptions. Snack and LemonSnack are registered once, before any test runs,
 * with Objective-C style property attribute strings, method type encodings and protocol lists. The
 * helpers turn these into printable declarations, class hierarchies and method texts, and they set
 * or read fields through the registered property accessors. LemonSnack registers nothing of its
 * own, which shows where a helper answers with nothing and where with an empty list. Setters
 * called off the main thread are queued on the main run loop.
 */
#include "client/toolbox/Runtime.h"

#include <thread>

#include <gtest/gtest.h>

#include "client/toolbox/Properties.h"
#include "kit/base/ClassInfo.h"
#include "kit/base/RunLoop.h"

namespace qb {

namespace {

class Snack : public kit::Object {
public:
    std::string name;
    double price = 3.5;
    int productID = 0;
    // Only the registered getter reads this field and no setter is given, matching the R in its
    // attribute string.
    std::string code = "S1";
    nlohmann::json extra;
};

class LemonSnack : public Snack {};

// The descriptions the two classes give of themselves, made once for the whole test program.
const bool kDescribed = [] {
    // The attribute strings follow the Objective-C property encoding: T gives the type, & strong,
    // N nonatomic, R readonly, G a custom getter and V the backing variable.
    auto snack = kit::ClassInfo::of<Snack>("Snack", "Object");
    snack.properties = {
        kit::memberProperty("name", "T@\"NSString\",&,N,V_name", &Snack::name),
        kit::memberProperty("price", "Td,N,V_price", &Snack::price),
        kit::memberProperty("productID", "Ti,N,V_productID", &Snack::productID),
        kit::memberProperty("extra", "T@,&,N,V_extra", &Snack::extra),
        {"code",
         "T@\"NSString\",R,N,GshopCode",
         [](const kit::Object& o) { return nlohmann::json(dynamic_cast<const Snack&>(o).code); },
         {}},
    };
    // Each method entry holds a selector, a return type encoding and one argument encoding per
    // colon in the selector.
    snack.instanceMethods = {
        {"setName:", "v", {"@\"NSString\""}}, {"count", "I", {}}, {"insert:at:", "v", {"@", "i"}}};
    snack.classMethods = {{"snackWithName:", "@", {"@\"NSString\""}}};
    snack.protocols = {"SnackDelegate", "Plain"};
    kit::registerClassInfo(std::move(snack));
    // LemonSnack names Snack as its superclass and adds no properties, methods or protocols of its
    // own.
    kit::registerClassInfo(kit::ClassInfo::of<LemonSnack>("LemonSnack", "Snack"));
    // The two flags of a protocol method are required and instance side, as the Required and
    // Optional lookups below confirm.
    kit::registerProtocolInfo(
        {"SnackDelegate", {"NSObject"}, {{"snackDidChange:", true, true}, {"snackCount", false, true}}});
    kit::registerProtocolInfo({"Plain", {}, {}});
    return true;
}();

TEST(Runtime, DecodeType) {
    // Known single codes map to C names, and each leading ^ adds " *" after the decoded rest, so
    // "^^d" gives "double * *". A quoted class name becomes "Name*", while unknown codes, blocks
    // and structs pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"@", "id"},
        {"v", "void"},
        {"f", "float"},
        {"i", "int"},
        {"B", "BOOL"},
        {"*", "char *"},
        {"d", "double"},
        {"#", "class"},
        {":", "SEL"},
        {"I", "unsigned int"},
        {"@\"NSString\"", "NSString*"},
        {"@?", "@?"},  // a block stays as it is
        {"^i", "int *"},
        {"^^d", "double * *"},
        {"^@\"Snack\"", "Snack* *"},
        {"{CGRect={CGPoint=dd}{CGSize=dd}}", "{CGRect={CGPoint=dd}{CGSize=dd}}"},
        {"q", "q"},
        {"", ""},
    };
    for (const auto& [encoding, name] : cases) EXPECT_EQ(decodeType(encoding), name) << encoding;
}

TEST(Runtime, PropertyTexts) {
    // Without N the property reads atomic; &, C and W give strong, copy and weak, and assign is
    // the fallback. R adds readonly, and G and S add the getter and setter. The property name
    // comes from the first field, not from V.
    const std::pair<const char*, const char*> cases[] = {
        {"T@\"NSString\",&,N,V_name", "@property (nonatomic, strong) NSString* name"},
        {"Td,N,V_name", "@property (nonatomic, assign) double name"},
        {"T@\"NSString\",C,SsetTitle:", "@property (atomic, copy, setter=setTitle:) NSString* name"},
        {"T@,W,N", "@property (nonatomic, weak) id name"},
        {"T@\"NSString\",R,N,GshopCode",
         "@property (nonatomic, assign, readonly, getter=shopCode) NSString* name"},
    };
    for (const auto& [attributes, text] : cases)
        EXPECT_EQ(formattedPropery({"name", attributes, {}, {}}), text);

    Snack snack;
    auto declared = runtimeProperties(snack);
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->front(), "@property (nonatomic, strong) NSString* name");
    // All five registered properties are declared, in registration order, so name comes first.
    EXPECT_EQ(declared->size(), 5u);
    EXPECT_EQ(runtimeProperties("LemonSnack"), std::nullopt) << "nothing, not an empty list";
}

TEST(Runtime, ClassTree) {
    // Each class from the instance's own up to the root is prefixed with " -> ".
    EXPECT_EQ(runtimeParentClassHierarchy(LemonSnack()), " -> LemonSnack -> Snack -> Object");
    // The class itself is counted among its subclasses.
    EXPECT_EQ(runtimeSubClasses("Snack"), (std::vector<std::string>{"LemonSnack", "Snack"}));
    EXPECT_EQ(runtimeSubClasses(LemonSnack()), std::vector<std::string>{"LemonSnack"});
    EXPECT_EQ(runtimeSubClasses("Unknown"), std::vector<std::string>{});
    // The instance size is the C++ size of the registered type.
    EXPECT_EQ(runtimeInstanceSize("Snack"), sizeof(Snack));
}

TEST(Runtime, MethodAndProtocolTexts) {
    // Each argument is named argN by position, and every selector part that takes one is followed
    // by a space, so "count" with no arguments has none.
    EXPECT_EQ(runtimeInstanceMethods("Snack"),
              (std::vector<std::string>{"- (void)setName:(NSString*)arg0 ", "- (unsigned int)count",
                                        "- (void)insert:(id)arg0 at:(int)arg1 "}));
    EXPECT_EQ(runtimeClassMethods(Snack()), std::vector<std::string>{"+ (id)snackWithName:(NSString*)arg0 "});
    // A class that registered no class methods gives nothing rather than an empty list.
    EXPECT_EQ(runtimeClassMethods("LemonSnack"), std::nullopt);

    // Each adopted protocol is followed by its own adopted protocols in angle brackets, and Plain
    // adopts none.
    EXPECT_EQ(runtimeProtocols("Snack"), (std::vector<std::string>{"SnackDelegate <NSObject>", "Plain"}));
    EXPECT_EQ(runtimeProtocols("LemonSnack"), std::nullopt);
    const auto& protocol = *kit::protocolInfo("SnackDelegate");
    EXPECT_EQ(formattedMethodsForProtocol(protocol, ProtocolMethods::Required, MethodSide::Instance),
              std::vector<std::string>{"- (void)snackDidChange:"});
    EXPECT_EQ(formattedMethodsForProtocol(protocol, ProtocolMethods::Optional, MethodSide::Instance),
              std::vector<std::string>{"- (void)snackCount"});
    EXPECT_EQ(formattedMethodsForProtocol(protocol, ProtocolMethods::Required, MethodSide::Class),
              std::vector<std::string>{})
        << "an empty list, not nothing";
}

TEST(Properties, KeyRenaming) {
    // The map renames incoming keys: "id" becomes "productID", and keys it does not mention pass
    // through.
    const nlohmann::json map = {{"id", "productID"}};
    EXPECT_EQ(mapDictionaryDataDictionary(map, {{"id", 5}, {"name", "x"}}),
              (nlohmann::json{{"productID", 5}, {"name", "x"}}));
    EXPECT_EQ(mapDictionaryDataDictionary(map, {{"name", "x"}}), (nlohmann::json{{"name", "x"}}));
    // A null map leaves every key as it is.
    EXPECT_EQ(mapDictionaryDataDictionary(nullptr, {{"id", 5}}), (nlohmann::json{{"id", 5}}));
    // The setter name is "set", the property name with its first letter capitalised, and ":".
    EXPECT_EQ(getSetterSelWithAttibuteName("productID"), "setProductID:");
}

TEST(Properties, SetThroughSettersAndReadBack) {
    auto snack = std::make_shared<Snack>();
    // The map is stored per object, so a fresh Snack has none and reads null.
    setMapDictionary(snack, {{"id", "productID"}});
    EXPECT_EQ(mapDictionary(snack), (nlohmann::json{{"id", "productID"}}));
    EXPECT_EQ(mapDictionary(std::make_shared<Snack>()), nullptr);

    // "id" reaches productID through the map, while "unknown" matches no setter and is ignored.
    setDataDictionary(snack,
                      {{"id", 5}, {"name", "快餐"}, {"price", nullptr}, {"code", "X"}, {"unknown", 1}});
    EXPECT_EQ(snack->productID, 5);
    EXPECT_EQ(snack->name, "快餐");
    EXPECT_EQ(snack->price, 0) << "a null value sets the property to nothing";
    EXPECT_EQ(snack->code, "S1") << "a read-only property has no setter";

    // "code" answers to its getter "shopCode" only; a null value reads as "".
    EXPECT_EQ(dataDictionary(snack),
              (nlohmann::json{{"name", "快餐"}, {"price", 0.0}, {"productID", 5}, {"extra", ""}}));
    // Property names are those registered for the class itself, so the subclass lists none.
    EXPECT_EQ(propertyNames("LemonSnack"), std::vector<std::string>{});

    auto lemon = std::make_shared<LemonSnack>();
    setAttributes({{"name", "lemon"}}, lemon);
    EXPECT_EQ(lemon->name, "lemon") << "setters of the superclass count";
    // Keys are accessor names: "shopCode" reads code through its getter, and "nothing" matches no
    // accessor and is left out.
    EXPECT_EQ(propertiesAndValuesDictionary(lemon, {"name", "shopCode", "nothing"}),
              (nlohmann::json{{"name", "lemon"}, {"shopCode", "S1"}}));
}

TEST(Properties, SettersRunOnTheMainLoop) {
    kit::RunLoop::main().reset();
    auto snack = std::make_shared<Snack>();
    // The thread is joined before the check, so the setter can only be waiting on the main loop,
    // not racing it.
    std::thread([&] { setAttributes({{"name", "later"}}, snack); }).join();
    EXPECT_EQ(snack->name, "") << "queued, not waited for";
    // Running the pending work performs the queued setter.
    kit::RunLoop::main().runPending();
    EXPECT_EQ(snack->name, "later");
}

}  // namespace

}  // namespace qb
