; kaptest.gb: the player's Game Boy test program (Game Boy Color mode), for
; sdasgb. It shows a blue backdrop with an orange block in the middle; the
; backdrop turns green while A is held. Once a frame, in the vertical blank,
; it reads the joypad into $C000 (bit 0 A, 1 B, 2 Select, 3 Start, 4 right,
; 5 left, 6 up, 7 down; 1 pressed) and counts the frames in $C001: the start
; of the work RAM, the core's system memory.

        .area   KAPTEST (ABS)

LCDC    = 0x40
LY      = 0x44
BGP     = 0x47
VBK     = 0x4F
BCPS    = 0x68
BCPD    = 0x69
P1      = 0x00
BUTTONS = 0xC000
FRAMES  = 0xC001

        .org    0x0100
        nop
        jp      start

        .org    0x0150
start:
        di
        ld      sp, #0xDFF0
        xor     a
        ld      (BUTTONS), a
        ld      (FRAMES), a
        call    wait_vblank
        xor     a
        ldh     (LCDC), a               ; the screen off: video memory is free
        ; Tile 0 all colour 0, tile 1 all colour 3.
        ld      hl, #0x8000
        ld      b, #16
        xor     a
1$:     ld      (hl+), a
        dec     b
        jr      nz, 1$
        ld      b, #16
        ld      a, #0xFF
2$:     ld      (hl+), a
        dec     b
        jr      nz, 2$
        ; The map's attributes (bank 1: palette 0), then its tiles (bank 0).
        ld      a, #1
        ldh     (VBK), a
        call    clear_map
        xor     a
        ldh     (VBK), a
        call    clear_map
        ; The block: 8 x 6 tiles in the middle of the 20 x 18 on screen.
        ld      hl, #0x9800 + 6 * 32 + 6
        ld      c, #6
3$:     ld      b, #8
        ld      a, #1
4$:     ld      (hl+), a
        dec     b
        jr      nz, 4$
        ld      de, #32 - 8
        add     hl, de
        dec     c
        jr      nz, 3$
        ld      a, #0xE4                ; the shades in order, without colour
        ldh     (BGP), a
        xor     a
        call    set_palette
        ld      a, #0x91                ; screen on, tiles at $8000, map at $9800
        ldh     (LCDC), a
loop:
        call    wait_vblank
        call    read_joypad
        ld      (BUTTONS), a
        and     #1
        call    set_palette
        ld      a, (FRAMES)
        inc     a
        ld      (FRAMES), a
        jr      loop

; Waits for the start of the next vertical blank (line 144).
wait_vblank:
        ldh     a, (LY)
        cp      #144
        jr      nc, wait_vblank
1$:     ldh     a, (LY)
        cp      #144
        jr      c, 1$
        ret

; 32 x 32 map entries of zero at $9800.
clear_map:
        ld      hl, #0x9800
        ld      bc, #0x0400
1$:     xor     a
        ld      (hl+), a
        dec     bc
        ld      a, b
        or      c
        jr      nz, 1$
        ret

; A: the pressed buttons, as described at the top.
read_joypad:
        ld      a, #0x20                ; the cross
        ldh     (P1), a
        ldh     a, (P1)
        ldh     a, (P1)
        cpl
        and     #0x0F
        swap    a
        ld      b, a
        ld      a, #0x10                ; the buttons
        ldh     (P1), a
        ldh     a, (P1)
        ldh     a, (P1)
        ldh     a, (P1)
        ldh     a, (P1)
        cpl
        and     #0x0F
        or      b
        ld      b, a
        ld      a, #0x30
        ldh     (P1), a
        ld      a, b
        ret

; Background palette 0: colour 0 blue (green when A is not 0), colours 1
; and 2 black, colour 3 orange; little-endian BGR555.
set_palette:
        ld      b, a
        ld      a, #0x80                ; from colour 0 on, counting up
        ldh     (BCPS), a
        ld      a, b
        or      a
        jr      nz, 1$
        ld      a, #0x00
        ldh     (BCPD), a
        ld      a, #0x7C
        ldh     (BCPD), a
        jr      2$
1$:     ld      a, #0xE0
        ldh     (BCPD), a
        ld      a, #0x03
        ldh     (BCPD), a
2$:     xor     a
        ldh     (BCPD), a
        ldh     (BCPD), a
        ldh     (BCPD), a
        ldh     (BCPD), a
        ld      a, #0x1F
        ldh     (BCPD), a
        ld      a, #0x03
        ldh     (BCPD), a
        ret
