/*
 * Builds a complete order/detail answer for order tests, with two goods lines, a gift under the
 * first line and every top-level key filled. Most values are strings, but add_time, deliver_type
 * and pay_status are numbers, score and pay_time are null, and the second line's count is the
 * number 1. Callers pass changes to adjust or add top-level keys. For example,
 * orderDetail({{"order_status", "3"}}) keeps everything else.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "tests/client/cart/CartFixture.h"

namespace qb {

// An "order/detail" answer with every key of an order: two goods lines, the first with its gift,
// and a nested gift priced "0". `changes` replaces or adds keys.
inline nlohmann::json orderDetail(const nlohmann::json& changes = nlohmann::json::object()) {
    // The gift shares the order's order_no, has type "0" where the goods lines have "1", and is
    // attached only to the first line.
    nlohmann::json gift = {{"order_no", "2026121400017"},
                           {"type", "0"},
                           {"goods_pic", "/pic/gift.png"},
                           {"price", "0"},
                           {"count", "1"},
                           {"goods_name", "小熊饼干"},
                           {"goods_id", "901"}};
    nlohmann::json order = {
        {"mobile", "13800138000"},
        {"province", "广东"},
        {"order_id", "17"},
        {"user_id", "5"},
        {"user_name", "张三"},
        {"address", "科技园1号"},
        {"city", "深圳"},
        {"total_quantity", "3"},
        {"district", "南山区"},
        {"order_no", "2026121400017"},
        {"total_paid", "0"},
        {"order_status", "1"},
        {"add_time", 1765706405},
        {"shop_id", "3"},
        {"goods_amount", "86.50"},
        {"shop_name", "科技园店"},
        {"book_time", "2026-12-15 09:00-10:00"},
        {"total_amount", "81.5"},
        {"post_fee", "5.00"},
        {"discount", "10"},
        {"user_messge", "放门口"},
        {"deliver_type", 0},
        {"shop_phone", "0755-86001234"},
        {"score", nullptr},
        {"goods_num", "3"},
        {"gift_num", "1"},
        {"pay_status", 0},
        {"pay_type", "40"},
        {"pay_time", nullptr},
        {"act_ticket", "0"},
        {"act_tips", "满80送小熊饼干"},
        {"goods_list",
         {{{"order_no", "2026121400017"},
           {"type", "1"},
           {"goods_pic", "/pic/1.png"},
           {"price", "38.50"},
           {"count", "2"},
           {"goods_name", "乐事薯片"},
           {"goods_pungent", "微辣"},
           {"goods_weight", "500"},
           {"goods_unit", "g"},
           {"goods_id", "11"},
           {"detail_id", "1"},
           {"gift", gift}},
          {{"order_no", "2026121400017"},
           {"type", "1"},
           {"goods_pic", "/pic/2.png"},
           {"price", "9.50"},
           {"count", 1},
           {"goods_name", "可乐"},
           {"goods_pungent", ""},
           {"goods_weight", "330"},
           {"goods_unit", ""},
           {"goods_id", "12"},
           {"detail_id", "2"}}}},
    };
    // update replaces top-level keys whole, so passing goods_list replaces the entire list rather
    // than merging into its lines.
    order.update(changes);
    return order;
}

}  // namespace qb
