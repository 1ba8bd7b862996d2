// Languages that Scintilla lexes itself but QScintilla offers no class for. Keyword lists
// are lower case: these lexers compare words lower-cased.

#include "platform/editor/Lexers.h"

#include <array>

namespace {

// Colors are 0xRRGGBB with the alpha byte left zero, which QColor::fromRgb ignores in
// defaultColor.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kTeal = 0x008080;
constexpr QRgb kPurple = 0x800080;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kBrown = 0x804000;
constexpr QRgb kBlue = 0x0000ff;

// Scintilla's own lexer writes these style numbers; each entry only names and colors one, and 0 is
// the default style.
constexpr TLexerStyle kAsmStyles[] = {
    {0, "Default", kBlack},
    {AsmStyle::Comment, "Comment", kGreen},
    {AsmStyle::Number, "Number", kTeal},
    {AsmStyle::String, "Double-quoted string", kPurple},
    {AsmStyle::Operator, "Operator", kBlack},
    {AsmStyle::Identifier, "Identifier", kBlack},
    {AsmStyle::CpuInstruction, "CPU instruction", kBlue},
    {AsmStyle::MathInstruction, "FPU instruction", kBlue},
    {AsmStyle::Register, "Register", kMaroon},
    {AsmStyle::Directive, "Directive", kBrown},
    {AsmStyle::DirectiveOperand, "Directive operand", kBrown},
    {AsmStyle::CommentBlock, "Block comment", kGreen},
    {AsmStyle::Character, "Single-quoted string", kPurple},
    {AsmStyle::StringEol, "Unclosed string", kPurple},
    {AsmStyle::ExtInstruction, "Extended instruction", kBlue},
    {AsmStyle::CommentDirective, "Comment directive", kGreen},
};

// Position matters: entry n - 1 is returned by keywords() as set n, so reordering these strings
// moves words into other sets.
constexpr const char* kAsmKeywords[] = {
    // CPU instructions
    "aaa aad aam aas adc add and bound bsf bsr bswap bt btc btr bts call cbw cdq cdqe clc cld "
    "cli cmc cmova cmovae cmovb cmovbe cmove cmovg cmovge cmovl cmovle cmovne cmovnz cmovz cmp "
    "cmps cmpsb cmpsd cmpsw cmpxchg cpuid cqo cwd cwde daa das dec div enter hlt idiv imul in "
    "inc ins insb insd insw int into iret iretd ja jae jb jbe jc jcxz je jecxz jg jge jl jle jmp "
    "jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lds lea "
    "leave les lfs lgs lods lodsb lodsd lodsw loop loope loopne loopnz loopz lss mov movs movsb "
    "movsd movsw movsx movsxd movzx mul neg nop not or out outs outsb outsd outsw pop popa popad "
    "popf popfd push pusha pushad pushf pushfd rcl rcr rdtsc rep repe repne repnz repz ret retf "
    "retn rol ror sahf sal sar sbb scas scasb scasd scasw seta setae setb setbe setc sete setg "
    "setge setl setle setna setnc setne setnz setz shl shld shr shrd stc std sti stos stosb "
    "stosd stosw sub syscall sysenter test wait xadd xchg xlat xlatb xor",
    // FPU instructions
    "f2xm1 fabs fadd faddp fbld fbstp fchs fclex fcom fcomp fcompp fcos fdecstp fdiv fdivp fdivr "
    "fdivrp ffree fiadd ficom ficomp fidiv fidivr fild fimul fincstp finit fist fistp fisub "
    "fisubr fld fld1 fldcw fldenv fldl2e fldl2t fldlg2 fldln2 fldpi fldz fmul fmulp fnclex "
    "fninit fnop fnsave fnstcw fnstenv fnstsw fpatan fprem fprem1 fptan frndint frstor fsave "
    "fscale fsin fsincos fsqrt fst fstcw fstenv fstp fstsw fsub fsubp fsubr fsubrp ftst fucom "
    "fucomp fucompp fwait fxam fxch fxtract fyl2x fyl2xp1",
    // Registers
    "ah al ax bh bl bp bpl bx ch cl cs cx dh di dil dl ds dx eax ebp ebx ecx edi edx es esi esp "
    "fs gs r8 r9 r10 r11 r12 r13 r14 r15 r8d r9d r10d r11d r12d r13d r14d r15d rax rbp rbx rcx "
    "rdi rdx rip rsi rsp si sil sp ss st st0 st1 st2 st3 st4 st5 st6 st7 xmm0 xmm1 xmm2 xmm3 "
    "xmm4 xmm5 xmm6 xmm7 mm0 mm1 mm2 mm3 mm4 mm5 mm6 mm7",
    // Directives
    ".386 .486 .586 .686 .code .const .data .data? .model .stack align assume bits byte db dd "
    "default dq dt dw dword end endm endp ends equ extern externdef global include includelib "
    "invoke label local macro org proc proto public qword resb resd resq resw section segment "
    "struc struct times tword word",
    // Directive operands
    "far flat near offset ptr short stdcall c basic fortran pascal syscall use16 use32 use64 "
    "uses",
    // Extended instructions
    "addpd addps addsd addss andpd andps cvtsi2sd cvtsd2si divsd divss emms movapd movaps movd "
    "movdqa movdqu movq movsd movss movupd movups mulsd mulss paddb paddd paddw pand pandn por "
    "pxor subsd subss sqrtsd sqrtss xorpd xorps",
};

// Style names and colors for the Eiffel lexer, with 0 as the default style.
constexpr TLexerStyle kEiffelStyles[] = {
    {0, "Default", kBlack},
    {EiffelStyle::CommentLine, "Comment", kGreen},
    {EiffelStyle::Number, "Number", kTeal},
    {EiffelStyle::Word, "Keyword", kBlue},
    {EiffelStyle::String, "String", kPurple},
    {EiffelStyle::Character, "Character", kPurple},
    {EiffelStyle::Operator, "Operator", kBlack},
    {EiffelStyle::Identifier, "Identifier", kBlack},
    {EiffelStyle::StringEol, "Unclosed string", kPurple},
};

// A single set: keywords(1) returns it and every other set number gives null.
constexpr const char* kEiffelKeywords[] = {
    "across agent alias all and as assign attached attribute check class convert create "
    "creation current debug deferred detachable do else elseif end ensure expanded export "
    "external false feature from frozen if implies indexing infix inherit inspect invariant is "
    "like local loop not note obsolete old once only or precursor prefix redefine rename "
    "require rescue result retry select separate some strip then true tuple undefine unique "
    "until variant void when xor",
};

// Shared by Visual Basic and VBScript; only the keyword lists differ between them.
constexpr TLexerStyle kVBStyles[] = {
    {0, "Default", kBlack},
    {VBStyle::Comment, "Comment", kGreen},
    {VBStyle::Number, "Number", kTeal},
    {VBStyle::Keyword, "Keyword", kBlue},
    {VBStyle::String, "String", kPurple},
    {VBStyle::Preprocessor, "Preprocessor", kBrown},
    {VBStyle::Operator, "Operator", kBlack},
    {VBStyle::Identifier, "Identifier", kBlack},
    {VBStyle::Date, "Date", kTeal},
    {VBStyle::StringEol, "Unclosed string", kPurple},
    {VBStyle::Keyword2, "Secondary keyword", kBlue},
    {VBStyle::Keyword3, "Keyword set 3", kBlue},
    {VBStyle::Keyword4, "Keyword set 4", kBlue},
};

// Only set 1 is given, so keywords() returns null for sets 2 to 4 and these lists put no words
// into the secondary keyword styles.
constexpr const char* kVBKeywords[] = {
    "addressof alias and any append as attribute base binary boolean byref byte byval call case "
    "cbool cbyte ccur cdate cdbl cdec cint class clng close compare const csng cstr currency "
    "cvar date declare defbool defbyte defdate defdbl defint deflng defobj defsng defstr defvar "
    "dim do double each else elseif empty end endif enum eqv erase error event exit explicit "
    "false for friend function get global gosub goto if imp implements in input integer is let "
    "lib like line lock long loop lset me mod module new next not nothing null object on open "
    "option optional or output paramarray preserve print private property public put raiseevent "
    "random read redim rem resume return rset seek select set single static step stop string sub "
    "text then to true type typeof unlock until variant version wend while with withevents "
    "write xor",
};

// A shorter list used when NewVBLexer is asked for VBScript.
constexpr const char* kVBScriptKeywords[] = {
    "and byref byval call case class const dim do each else elseif empty end eqv erase error "
    "execute exit explicit false for function get global goto if imp in is let loop me mod new "
    "next not nothing null on option or preserve private property public randomize redim rem "
    "resume select set step stop sub then to true until wend while with xor",
};

// Styles for FoxPro, which NewFoxproLexer pairs with the name "flagship".
constexpr TLexerStyle kFoxproStyles[] = {
    {0, "Default", kBlack},
    {FoxproStyle::Comment, "Comment", kGreen},
    {FoxproStyle::CommentLine, "Line comment", kGreen},
    {FoxproStyle::CommentDoc, "Doc comment", kGreen},
    {FoxproStyle::CommentLineDoc, "Line doc comment", kGreen},
    {FoxproStyle::CommentDocKeyword, "Doc comment keyword", kGreen},
    {FoxproStyle::CommentDocKeywordError, "Doc comment keyword error", kGreen},
    {FoxproStyle::Keyword, "Command", kBlue},
    {FoxproStyle::Keyword2, "Function", kBlue},
    {FoxproStyle::Keyword3, "Procedure keyword", kBlue},
    {FoxproStyle::Keyword4, "Class keyword", kBlue},
    {FoxproStyle::Number, "Number", kTeal},
    {FoxproStyle::String, "String", kPurple},
    {FoxproStyle::Preprocessor, "Preprocessor", kBrown},
    {FoxproStyle::Operator, "Operator", kBlack},
    {FoxproStyle::Identifier, "Identifier", kBlack},
    {FoxproStyle::Date, "Date", kTeal},
    {FoxproStyle::StringEol, "Unclosed string", kPurple},
    {FoxproStyle::Constant, "Constant", kTeal},
    {FoxproStyle::WordOperator, "Word operator", kBlack},
};

// Four sets in order: commands, functions, procedure keywords, class keywords. Words such as
// "procedure" and "define" sit in two sets, and the style they get is left to the Scintilla lexer.
constexpr const char* kFoxproKeywords[] = {
    // Commands
    "accept activate append average browse calculate cancel case catch cd clear close compile "
    "continue copy count create declare define delete dimension display do each else endcase "
    "enddefine enddo endfor endfunc endif endproc endscan endtext endtry endwith erase exit "
    "external finally for function gather go goto hidden if in index insert label list local "
    "locate loop lparameters modify next note olepublic otherwise pack parameters private "
    "procedure protected public quit read recall reindex release rename replace report restore "
    "resume retry return run save scan scatter seek select set skip sort store sum text to try "
    "update use wait while with zap",
    // Functions
    "abs alias alltrim asc at bof chr createobject ctod date datetime dbf dtoc empty eof file "
    "fclose fgets fopen fputs fread found fwrite iif int isnull len lower ltrim max messagebox "
    "min mod newobject nvl padl padr rat recno reccount replicate round rtrim space str substr "
    "sys time transform trim type upper used val vartype",
    // Procedure keywords
    "procedure function return exit",
    // Class keywords
    "class define enddefine as of this thisform parent",
};

}  // namespace

// The factories below pass namespace-scope constexpr arrays and string literals, all with static
// storage.
TNamedLexer::TNamedLexer(const char* language, const char* scintillaName,
                         std::span<const TLexerStyle> styles,
                         std::span<const char* const> keywordSets)
    : language_(language),
      scintillaName_(scintillaName),
      styles_(styles),
      keywordSets_(keywordSets) {}

// A style missing from the table gives an empty QString, which QScintilla reads as an unused style
// number.
QString TNamedLexer::description(int style) const {
    const TLexerStyle* entry = FindStyle(styles_, style);
    return entry ? QString::fromLatin1(entry->Description) : QString();
}

QColor TNamedLexer::defaultColor(int style) const {
    const TLexerStyle* entry = FindStyle(styles_, style);
    // Unlisted styles fall back to QsciLexer's default color.
    return entry ? QColor::fromRgb(entry->Color) : QsciLexer::defaultColor(style);
}

// Sets are numbered from 1: set n is keywordSets_[n - 1], and any number out of range gives null,
// as keywords(2) does for Eiffel with its single list.
const char* TNamedLexer::keywords(int set) const {
    return set >= 1 && set <= int(keywordSets_.size()) ? keywordSets_[set - 1] : nullptr;
}

QsciLexer* NewAsmLexer() {
    return new TNamedLexer("Assembler", "asm", kAsmStyles, kAsmKeywords);
}

QsciLexer* NewEiffelLexer() {
    return new TNamedLexer("Eiffel", "eiffel", kEiffelStyles, kEiffelKeywords);
}

// FoxPro is given the name "flagship" together with its own style and keyword tables.
QsciLexer* NewFoxproLexer() {
    return new TNamedLexer("FoxPro", "flagship", kFoxproStyles, kFoxproKeywords);
}

// script picks VBScript with its shorter keyword list and the name "vbscript"; both variants share
// kVBStyles.
QsciLexer* NewVBLexer(bool script) {
    if (script) return new TNamedLexer("VBScript", "vbscript", kVBStyles, kVBScriptKeywords);
    return new TNamedLexer("Visual Basic", "vb", kVBStyles, kVBKeywords);
}
