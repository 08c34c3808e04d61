; kaptest: the player's own NES test game.
;
; The picture: a blue backdrop with an orange 64 x 64 block in the middle of
; the screen. While button A of pad 1 is held the backdrop turns green and
; pulse channel 1 plays a 440 Hz tone. The frame counter is a 16-bit number
; at $0010 (low byte) and $0011 (high byte), counted up in every vertical
; blank; $0012 holds the pad's buttons as last read (A in bit 7, then B,
; Select, Start, Up, Down, Left, Right).

FRAME   = $10
BUTTONS = $12

PPUCTRL   = $2000
PPUMASK   = $2001
PPUSTATUS = $2002
PPUSCROLL = $2005
PPUADDR   = $2006
PPUDATA   = $2007
PULSE1    = $4000
APUSTATUS = $4015
JOYPAD1   = $4016
APUFRAME  = $4017

BLUE   = $12
GREEN  = $2A
ORANGE = $27

.segment "HEADER"
    .byte "NES", $1A
    .byte 1             ; 16 KiB of program
    .byte 1             ; 8 KiB of tiles
    .byte $00, $00      ; mapper 0, horizontal mirroring
    .res 8, 0

.segment "CODE"
reset:
    sei
    cld
    ldx #$40
    stx APUFRAME        ; no frame interrupt
    ldx #$FF
    txs
    inx
    stx PPUCTRL
    stx PPUMASK
    stx $4010
    bit PPUSTATUS
@vblank1:
    bit PPUSTATUS
    bpl @vblank1
    lda #0
@clear:
    sta $0000,x
    sta $0100,x
    sta $0200,x
    sta $0300,x
    sta $0400,x
    sta $0500,x
    sta $0600,x
    sta $0700,x
    inx
    bne @clear
@vblank2:
    bit PPUSTATUS
    bpl @vblank2

    lda #$3F
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldx #0
@palette:
    lda palette,x
    sta PPUDATA
    inx
    cpx #32
    bne @palette

    ; Name table 0: tile 1 (solid colour 1) in rows 11 to 18 and columns
    ; 12 to 19, tile 0 (the backdrop) everywhere else.
    lda #$20
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldy #0
@row:
    ldx #0
@column:
    lda #0
    cpy #11
    bcc @put
    cpy #19
    bcs @put
    cpx #12
    bcc @put
    cpx #20
    bcs @put
    lda #1
@put:
    sta PPUDATA
    inx
    cpx #32
    bne @column
    iny
    cpy #30
    bne @row
    lda #0
    ldx #64
@attributes:
    sta PPUDATA
    dex
    bne @attributes

    ; Pulse 1: constant volume, silent until A is held; period 253 is 440 Hz.
    lda #$01
    sta APUSTATUS
    lda #$B0
    sta PULSE1
    lda #$00
    sta PULSE1+1
    lda #$FD
    sta PULSE1+2
    lda #$00
    sta PULSE1+3

    lda #0
    sta PPUSCROLL
    sta PPUSCROLL
    lda #$80            ; interrupt at vertical blank
    sta PPUCTRL
    lda #$0A            ; background on, also in the leftmost 8 pixels
    sta PPUMASK
@forever:
    jmp @forever

nmi:
    pha
    txa
    pha
    inc FRAME
    bne @counted
    inc FRAME+1
@counted:
    lda #1
    sta JOYPAD1
    lda #0
    sta JOYPAD1
    ldx #8
@read:
    lda JOYPAD1
    lsr a
    rol BUTTONS
    dex
    bne @read

    lda #$3F
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldx #BLUE
    lda #$B0
    bit BUTTONS
    bpl @released
    ldx #GREEN
    lda #$BF
@released:
    sta PULSE1
    stx PPUDATA
    lda #0
    sta PPUADDR
    sta PPUADDR
    sta PPUSCROLL
    sta PPUSCROLL
    lda #$80
    sta PPUCTRL
    pla
    tax
    pla
irq:
    rti

palette:
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE
    .byte BLUE, ORANGE, ORANGE, ORANGE

.segment "VECTORS"
    .addr nmi, reset, irq

.segment "CHARS"
    .res 16, $00        ; tile 0: colour 0
    .res 8, $FF         ; tile 1: colour 1 (low plane set, high plane clear)
    .res 8, $00
    .res 8192 - 32, $00
