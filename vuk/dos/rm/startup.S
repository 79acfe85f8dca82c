// Start-up of a tiny-model .COM program: DOS loads it at offset 100h of one
// segment with CS = DS = ES = SS. Set the segments and a clean stack
// pointer, clear the BSS, run the constructors, call main and end the
// program through INT 21h AH=4Ch with main's result as the exit status.
    .code16
    .section .text.entry, "ax"
    .globl _start
_start:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ax, %ss           // interrupts wait one instruction after this,
    movzwl %sp, %esp        // so the stack pointer's high word is 0 at once
    cld
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    movw $__init_array_start, %si
1:  cmpw $__init_array_end, %si
    jae 2f
    movl (%si), %eax
    calll *%eax             // compiled code uses 32-bit calls and returns
    addw $4, %si
    jmp 1b
2:  calll main
    xorw %bx, %bx           // the other registers carry no meaning; zero
    xorw %cx, %cx           // them so that every exit looks the same
    xorw %dx, %dx
    movb $0x4c, %ah
    int $0x21
3:  jmp 3b

    .section .note.GNU-stack, "", @progbits
