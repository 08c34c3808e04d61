; kapsnes: the player's own Super NES test program.
;
; It reads both joypads in every vertical blank (the console's automatic
; read) and keeps what it read in work RAM: pad 1 at $0000 (the low byte
; of $4218: A, X, L, R in bits 7 to 4) and $0001 (the high byte of $4219:
; B, Y, Select, Start, Up, Down, Left, Right in bits 7 to 0), pad 2 at
; $0002 and $0003 in the same order, and a 16-bit frame counter at $0004.
; The picture is one backdrop colour: blue while pad 1 holds no button,
; green while it holds any.

.p816
.smart

JOY      = $00
FRAME    = $04

INIDISP  = $2100
CGADD    = $2121
CGDATA   = $2122
TM       = $212C
TS       = $212D
CGWSEL   = $2130
CGADSUB  = $2131
SETINI   = $2133
NMITIMEN = $4200
HVBJOY   = $4212
JOY1L    = $4218
JOY2L    = $421A

BLUE  = $7C00
GREEN = $03E0

.segment "CODE"
reset:
    sei
    clc
    xce                 ; native mode
    rep #$38            ; 16-bit A and index, binary arithmetic
    .a16
    .i16
    ldx #$1FFF
    txs
    lda #$0000
    tcd
    stz JOY
    stz JOY+2
    stz FRAME
    sep #$20
    .a8
    lda #$8F            ; forced blank while the registers are set
    sta INIDISP
    stz NMITIMEN
    stz TM              ; no layer: the backdrop alone
    stz TS
    stz CGWSEL
    stz CGADSUB
    stz SETINI
    lda #$01            ; the automatic joypad read, no interrupts
    sta NMITIMEN
    jsr wait_vblank
    lda #$0F            ; screen on at full brightness
    sta INIDISP

; The pads are read after the vertical blank, when the automatic read,
; which shifts the bits in during the first lines of the blank, is long
; done; the colour goes into the palette in the next blank.
forever:
@leave:
    bit HVBJOY          ; bit 7: still in the vertical blank
    bmi @leave
    rep #$20
    .a16
    inc FRAME
    lda JOY1L
    sta JOY             ; $0000 the low byte ($4218), $0001 the high one
    lda JOY2L
    sta JOY+2
    ldx #BLUE
    lda JOY
    beq @colour
    ldx #GREEN
@colour:
    sep #$20
    .a8
    jsr wait_vblank
    stz CGADD
    txa
    sta CGDATA
    rep #$20
    .a16
    txa
    xba
    sep #$20
    .a8
    sta CGDATA
    bra forever

; Returns once the next vertical blank has begun.
wait_vblank:
@outside:
    bit HVBJOY
    bmi @outside
@inside:
    bit HVBJOY
    bpl @inside
    rts

ignore:
    rti

.segment "HEADER"
    .byte "KAPSNES TEST PROGRAM "   ; 21 characters
    .byte $20           ; LoROM, slow ROM
    .byte $00           ; ROM only
    .byte $05           ; 32 KiB
    .byte $00           ; no RAM on the cartridge
    .byte $01           ; North America
    .byte $00, $00      ; maker, version
    .word $FFFF, $0000  ; checksum complement and checksum (not kept)

.segment "VECTORS"
    ; native mode: reserved, reserved, COP, BRK, ABORT, NMI, reserved, IRQ
    .addr ignore, ignore, ignore, ignore, ignore, ignore, ignore, ignore
    ; emulation mode: reserved, reserved, COP, reserved, ABORT, NMI, RESET, IRQ
    .addr ignore, ignore, ignore, ignore, ignore, ignore, reset, ignore
