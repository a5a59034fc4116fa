#pragma once

#include <functional>
#include <map>
#include <string>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Color.h"

namespace qb {

// The app's own drawings of package pictures that ship no file, by picture name: packageImage()
// draws one at its size when the package has no file of that name. Each page's drawings add
// themselves to the one table.
struct PackageArtwork {
    using Drawing = std::function<void(kit::Canvas&, kit::Size)>;
    using Table = std::map<std::string, PackageArtwork>;

    kit::Size size;
    Drawing draw;
};

// Shapes and colours the drawings share.
inline const kit::Color kArtworkGreen = kit::Color::rgb255(57, 172, 105);
inline const kit::Color kArtworkGrey = kit::Color::rgb255(153, 153, 153);
inline const kit::Color kArtworkPale = kit::Color::rgb255(240, 240, 240);
kit::Path circle(kit::Point center, double radius);

// The home tab's pictures (HomeArtwork.cpp).
void addHomeArtwork(PackageArtwork::Table& table);
// The shop pages' pictures: cart button, route button, favourite plate, picture placeholder, the
// search's nothing-found page (ShopArtwork.cpp).
void addShopArtwork(PackageArtwork::Table& table);
// The shop lists' pictures: kind switch marks, distance pins, empty states (ShopListArtwork.cpp).
void addShopListArtwork(PackageArtwork::Table& table);
// The route page's pictures: the route kinds and the hand-off button (RouteArtwork.cpp).
void addRouteArtwork(PackageArtwork::Table& table);
// The coupon cards' pictures: torn edges, days-left bubble, stamps, chooser marks (CouponArtwork.cpp).
void addCouponArtwork(PackageArtwork::Table& table);
// The cart's pictures: stepper, line markers, empty cart, address ribbon, the order chooser's marks,
// the order-success page's tick and share parcel (CartArtwork.cpp).
void addCartArtwork(PackageArtwork::Table& table);
// The user centre's, the message rows' and the about page's pictures (AccountArtwork.cpp).
void addAccountArtwork(PackageArtwork::Table& table);
// The web pages' pictures: the goods detail bar's plus and minus, the activity page's reload
// (WebArtwork.cpp).
void addWebArtwork(PackageArtwork::Table& table);
// The order pages' pictures: the row's shop mark, chevron and more-goods mark, the customer-service
// button (OrderArtwork.cpp).
void addOrderArtwork(PackageArtwork::Table& table);
// The scanner's box and line, the join pages' banners, letters and row arrow (JoinArtwork.cpp).
void addJoinArtwork(PackageArtwork::Table& table);

}  // namespace qb
