/* A host in plain C that converts its texts with kapui_text.h and hands them
   to the library:
     text_host LIBRARY u:UTF8 c:CP932 ...
   For each u: text, the code page 932 form the kit gives and the one the
   library gives back after taking it as the movie capture folder; for each
   c: text, the UTF-8 the kit reads from it and the UTF-8 the kit reads from
   what the library gives back after taking it. Output, one line each, in
   hexadecimal:
     u KIT LIBRARY | c KIT LIBRARY
   then what a short buffer holds:
     fit RETURN TEXT (a 4-byte buffer) | count RETURN (no buffer)       */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "kapui_load.h"
#include "kapui_text.h"

#define V(n) ((void*)(intptr_t)(n))

static void PrintHex(const char* text) {
    printf(" ");
    if (*text == '\0') printf("-");
    for (; *text != '\0'; ++text) printf("%02X", (unsigned char)*text);
}

/* What the library gives back for a folder given as code page 932. */
static void ThroughLibrary(const KAPUI_LOADER* ui, const char* narrow, char* back, size_t size) {
    back[0] = '\0';
    ui->SetConfig(KAPLIB_UI_CONFIG_MISC, V(KAPLIB_UI_MISC_MOVIECAPTURE_PATH), (void*)narrow, NULL);
    ui->GetConfig(KAPLIB_UI_CONFIG_MISC, V(KAPLIB_UI_MISC_MOVIECAPTURE_PATH), back, V(size));
}

static void Convert(const KAPUI_LOADER* ui, const char* argument) {
    const char* text = argument + 2;
    const size_t length = strlen(text);
    char kit[KAPUI_CP932_TO_UTF8_SIZE(256)];
    char back[1024];
    char read[KAPUI_CP932_TO_UTF8_SIZE(sizeof back)];
    if (length > 256) return;
    if (argument[0] == 'u') {
        KapUiUtf8ToCp932(text, length, kit, sizeof kit);
        ThroughLibrary(ui, kit, back, sizeof back);
        printf("u");
        PrintHex(kit);
        PrintHex(back);
    } else {
        KapUiCp932ToUtf8(text, length, kit, sizeof kit);
        ThroughLibrary(ui, text, back, sizeof back);
        KapUiCp932ToUtf8(back, strlen(back), read, sizeof read);
        printf("c");
        PrintHex(kit);
        PrintHex(read);
    }
    printf("\n");
}

int main(int argc, char** argv) {
    /* "ゲーム" in UTF-8: 9 bytes, three characters of two bytes each in
       code page 932. */
    const char* game = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";
    char small[4];
    KAPUI_LOADER ui;
    int i;
    size_t full;
    if (argc < 2) return 2;
    if (!KapUiLoad(&ui, argv[1])) {
        fprintf(stderr, "text_host: %s\n", ui.Error);
        return 2;
    }
    if (ui.Init() != KAPLIB_RESULT_SUCCESS) return 3;
    for (i = 2; i < argc; ++i)
        if ((argv[i][0] == 'u' || argv[i][0] == 'c') && argv[i][1] == ':') Convert(&ui, argv[i]);
    ui.Term();
    KapUiUnload(&ui);

    memset(small, '#', sizeof small);
    full = KapUiUtf8ToCp932(game, strlen(game), small, sizeof small);
    printf("fit %u", (unsigned)full);
    PrintHex(small);
    printf("\ncount %u\n", (unsigned)KapUiCp932ToUtf8("\x83\x51\x81\x5B\x83\x80", 6, NULL, 0));
    return 0;
}
