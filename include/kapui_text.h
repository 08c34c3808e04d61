/*
 * kapui_text.h - text between UTF-8 and code page 932, the code page of every
 * text the library's calls carry, converted as the library converts it.
 * Header only, plain C, usable from C and C++; it needs nothing but the C
 * library's iconv (glibc's "CP932"), not libui.so.
 *
 *     char narrow[1024];
 *     if (KapUiUtf8ToCp932(folder, strlen(folder), narrow, sizeof narrow) < sizeof narrow)
 *         ui.SetConfig(KAPLIB_UI_CONFIG_MISC, (void*)KAPLIB_UI_MISC_SCREENCAPTURE_PATH, narrow, NULL);
 *
 * The rules are the Windows code page's: a character the code page lacks
 * becomes '?' (its default character), with no best fit, and so does every
 * character whose code would read back as another one: glibc encodes nine
 * such (U+301C, U+2016, U+2212, U+2014 and U+203E, whose codes Windows
 * gives to look-alikes, and the best fits of U+00A2, U+00A3, U+00A5 and
 * U+00AC). A byte that is no character, or a lead byte without its trail
 * byte, becomes one '?' and the text goes on after it. Neither direction
 * fails.
 *
 * Both functions work as snprintf does: they write at most size bytes to out,
 * always NUL-terminated when size is not 0 and never cutting a character,
 * and return the length of the whole converted text without the NUL. A
 * return of size or more says that out holds only the characters that fit.
 * The SIZE macros give a size that always holds the whole text. Each call
 * has its own converter: any thread may call them.
 *
 * C++17 and later also get std::string forms of both.
 */
#ifndef KAPUI_TEXT_H
#define KAPUI_TEXT_H

#include <iconv.h>
#include <stddef.h>
#include <string.h>

/* Sizes of out that hold any text of length bytes, and its NUL. */
#define KAPUI_CP932_TO_UTF8_SIZE(length) (3 * (size_t)(length) + 1)
#define KAPUI_UTF8_TO_CP932_SIZE(length) ((size_t)(length) + 1)

#ifdef __cplusplus
extern "C" {
#endif

/* Not part of the interface: the helpers of the two functions below. */
typedef struct kapui_text_sink {
    char* out;
    size_t size;
    size_t written; /* bytes in out; equals length until one does not fit */
    size_t length;  /* of the whole conversion */
} kapui_text_sink;

/* An empty sink over out (size bytes; nothing is written when out is null). */
static inline void kapui_text_start(kapui_text_sink* sink, char* out, size_t size) {
    sink->out = out;
    sink->size = out != NULL ? size : 0;
    sink->written = sink->length = 0;
}

static inline void kapui_text_put(kapui_text_sink* sink, const char* bytes, size_t count) {
    if (sink->written == sink->length && sink->length + count < sink->size) {
        memcpy(sink->out + sink->written, bytes, count);
        sink->written += count;
    }
    sink->length += count;
}

static inline size_t kapui_text_end(kapui_text_sink* sink) {
    if (sink->size > 0) sink->out[sink->written] = '\0';
    return sink->length;
}

/* Converts one character of count bytes at in into unit (8 bytes); returns
 * the bytes written, 0 when it does not convert or there is no converter. */
static inline size_t kapui_text_convert(iconv_t converter, const char* in, size_t count, char* unit) {
    char* from = (char*)in;
    size_t fromLeft = count;
    char* to = unit;
    size_t toLeft = 8;
    if (converter == (iconv_t)-1) return 0;
    iconv(converter, NULL, NULL, NULL, NULL);
    if (iconv(converter, &from, &fromLeft, &to, &toLeft) == (size_t)-1 || fromLeft != 0) return 0;
    return (size_t)(to - unit);
}

static inline int kapui_text_cp932_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

static inline int kapui_text_cp932_trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

/* Bytes of the UTF-8 character at text (length bytes left), or 0 when no
 * whole character starts there. */
static inline size_t kapui_text_utf8_unit(const unsigned char* text, size_t length) {
    size_t count, i;
    if (text[0] >= 0xC0 && text[0] <= 0xDF)
        count = 2;
    else if (text[0] >= 0xE0 && text[0] <= 0xEF)
        count = 3;
    else if (text[0] >= 0xF0 && text[0] <= 0xF7)
        count = 4;
    else
        return 0;
    if (count > length) return 0;
    for (i = 1; i < count; ++i)
        if ((text[i] & 0xC0) != 0x80) return 0;
    return count;
}

/* Code page 932 text of length bytes (text may be null when length is 0) to
 * UTF-8 in out. */
static inline size_t KapUiCp932ToUtf8(const char* text, size_t length, char* out, size_t size) {
    kapui_text_sink sink;
    iconv_t converter;
    size_t i = 0;
    kapui_text_start(&sink, out, size);
    if (text == NULL) length = 0;
    converter = length > 0 ? iconv_open("UTF-8", "CP932") : (iconv_t)-1;
    while (i < length) {
        const unsigned char c = (unsigned char)text[i];
        size_t count = 1;
        if (c < 0x80) {
            kapui_text_put(&sink, text + i, 1);
        } else {
            if (kapui_text_cp932_lead(c) && i + 1 < length && kapui_text_cp932_trail((unsigned char)text[i + 1]))
                count = 2;
            char unit[8];
            const size_t converted = kapui_text_convert(converter, text + i, count, unit);
            kapui_text_put(&sink, converted > 0 ? unit : "?", converted > 0 ? converted : 1);
        }
        i += count;
    }
    if (converter != (iconv_t)-1) iconv_close(converter);
    return kapui_text_end(&sink);
}

/* UTF-8 text of length bytes (text may be null when length is 0) to code
 * page 932 in out. */
static inline size_t KapUiUtf8ToCp932(const char* text, size_t length, char* out, size_t size) {
    const unsigned char* in = (const unsigned char*)text;
    kapui_text_sink sink;
    iconv_t converter, back;
    size_t i = 0;
    kapui_text_start(&sink, out, size);
    if (text == NULL) length = 0;
    converter = length > 0 ? iconv_open("CP932", "UTF-8") : (iconv_t)-1;
    back = length > 0 ? iconv_open("UTF-8", "CP932") : (iconv_t)-1;
    while (i < length) {
        size_t count = kapui_text_utf8_unit(in + i, length - i);
        if (in[i] < 0x80) {
            count = 1;
            kapui_text_put(&sink, text + i, 1);
        } else if (count == 0) {
            count = 1;
            kapui_text_put(&sink, "?", 1);
        } else {
            /* Only a code that reads back as this very character: glibc's
             * one-way mappings are best fits (U+00A2, U+00A3, U+00A5,
             * U+00AC) or codes that Windows gives to look-alikes (U+301C,
             * U+2016, U+2212, U+2014, U+203E read back as U+FF5E, U+2225,
             * U+FF0D, U+2015, U+FFE3). */
            char unit[8], reread[8];
            const size_t converted = kapui_text_convert(converter, text + i, count, unit);
            const int same = converted > 0 && kapui_text_convert(back, unit, converted, reread) == count &&
                             memcmp(reread, text + i, count) == 0;
            kapui_text_put(&sink, same ? unit : "?", same ? converted : 1);
        }
        i += count;
    }
    if (converter != (iconv_t)-1) iconv_close(converter);
    if (back != (iconv_t)-1) iconv_close(back);
    return kapui_text_end(&sink);
}

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus) && __cplusplus >= 201703L
#include <string>
#include <string_view>

inline std::string KapUiCp932ToUtf8(std::string_view text) {
    std::string out(KAPUI_CP932_TO_UTF8_SIZE(text.size()), '\0');
    out.resize(KapUiCp932ToUtf8(text.data(), text.size(), out.data(), out.size()));
    return out;
}

inline std::string KapUiUtf8ToCp932(std::string_view text) {
    std::string out(KAPUI_UTF8_TO_CP932_SIZE(text.size()), '\0');
    out.resize(KapUiUtf8ToCp932(text.data(), text.size(), out.data(), out.size()));
    return out;
}
#endif

#endif
