/*
 * Formats seconds as clock text and hashes strings to hexadecimal with OpenSSL; neither method
 * keeps state.
 */
#include "frame/NumberUtil.h"

#include <openssl/evp.h>

#include <cstdio>

std::string NumberUtil::TimeCountDown(int TimeNum, bool IsHour) {
    if (TimeNum <= 0) return "00:00";
    char buf[32];
    // 3725 seconds give 1 hour, 2 minutes and 5 seconds, shown as "01:02:05".
    if (IsHour)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", TimeNum / 3600 % 24, TimeNum / 60 % 60,
                      TimeNum % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", TimeNum / 60 % 60, TimeNum % 60);
    return buf;
}

std::string NumberUtil::UserMd5(const std::string& str) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(str.data(), str.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        // High four bits first, so byte 0xAF becomes "af".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}
