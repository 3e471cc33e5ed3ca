/*
 * Sends goods changes and diamond purchases to the server; a local change goes straight to
 * addProNumber.
 */
#include "common/goods_server.h"

#include "common/TestHttp.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/show_toast.h"
#include "common/text_helpers.h"
#include "common/url_encode.h"
#include "engine/base/log.h"

void changePropToServer(const PropInfo& goods, int ctype, int f, const std::string& extra,
                        bool toServer) {
    if (!toServer) {
        addProNumber(goods);
        return;
    }
    // The id is encoded so that a character such as "&" cannot split the query. extra is appended
    // as it stands, so it must bring its own leading "&".
    std::string query = "ch=" + channel + "&ctype=" + to_string_platform(ctype) +
                        "&key=" + urlEncodeValue(goods.id) +
                        "&num=" + to_string_platform(goods.num) + "&f=" + to_string_platform(f) +
                        extra;
    // Zero or negative days are left out.
    if (goods.day > 0) {
        query += "&day=" + to_string_platform(goods.day);
    }
    engine::log("changePropToServer data: %s", query.c_str());
    TestHttp::getInstance()->pushEncryptHttpMsg(query, "urp_ctl_data_cr", false, "changeProp",
                                                &goods);
}

void buyGoodsByCoin(const std::string& id, const std::string& tag) {
    // Decided from propMap, so the login list must have been read before.
    if (checkGoodsIsPerpetual(id)) {
        showToastNode("您已拥有，请不要重新购买", 3);
        return;
    }
    TestHttp::getInstance()->sendData(
        reqDomain + "bean_shop_exchange?" + "id=" + urlEncodeValue(id), tag, nullptr);
}
