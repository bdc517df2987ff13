#pragma once
// The layouts of the program's two windows as plain data: every part's place,
// size, text and font, in pixels at 96 dots per inch within its parent. The Qt
// windows are built from these tables, and the browser edition lays its page
// out from the same ones (web/LayoutExport.cpp).

#include <span>

// Window fonts, all of the window's sans serif face but the About title.
enum TTextFont
{
    tfRegular,  // 8 pt (11 pixels)
    tfBold,     // 8 pt bold
    tfHeading,  // 12 pt (16 pixels) bold underlined
    tfButton,   // 12 pt bold
    tfLink,     // 8 pt underlined, blue
    tfTitle     // "Arial Black" 12 pt underlined: the heaviest face at hand
};

// Docking along the parent's edges: alTop, alBottom and alLeft parts keep their
// height or width and stretch along the edge, alClient takes what is left. The
// parts dock top ones first, then bottom, left and client ones.
enum TDock
{
    dkNone,
    dkTop,
    dkLeft,
    dkClient,
    dkBottom
};

struct TPartBox
{
    int Left, Top, Width, Height;
};

// A container or a chart: where it sits and how it docks. Parent is null for
// the window itself.
struct TAreaPart
{
    const char* Name;
    const char* Parent;
    TPartBox Box;
    TDock Dock;
};

// A label, an edit box or a button with its text.
struct TTextPart
{
    const char* Name;
    const char* Parent;
    TPartBox Box;
    const char* Text;
    TTextFont Font;
};

// A picture or a bevel; Picture is the resource's file name under pictures/,
// or for a bevel "box" or "top-line".
struct TPicturePart
{
    const char* Name;
    const char* Parent;
    TPartBox Box;
    const char* Picture;
};

// A splitter between a docked part and what follows it.
struct TSplitterPart
{
    const char* Name;
    TPartBox Box;
    TDock Dock;
    const char* Resized;
};

struct TSpinEditPart
{
    const char* Name;
    const char* Parent;
    TPartBox Box;
    int Value, Minimum, Maximum, Increment;
};

struct TRadioGroupPart
{
    const char* Name;
    const char* Parent;
    TPartBox Box;
    const char* Caption;
    const char* Items[2];
    int ItemIndex;
    TTextFont Font;
};

struct TMainFormLayout
{
    const char* Caption;
    int ClientWidth, ClientHeight;
    // The smallest outer size, and the frame of the design: outer minus client.
    int MinimumWidth, MinimumHeight;
    int FrameWidth, FrameHeight;
    std::span<const TAreaPart> Areas;       // panels and charts, parents first
    std::span<const TSplitterPart> Splitters;
    std::span<const TTextPart> Labels;
    std::span<const TTextPart> Edits;       // Text: the default entry
    std::span<const TPicturePart> Pictures;
    TSpinEditPart SpinEdit;
    TRadioGroupPart RadioGroup;
    TTextPart StartButton;
    const char* StartGlyph;
    const char* LogoHint;
    // The parts the Tab key visits, in order (the radio group by its name).
    std::span<const char* const> TabOrder;
};

struct TAboutFormLayout
{
    const char* Caption;
    int ClientWidth, ClientHeight;
    int Opacity;  // of 255
    std::span<const TTextPart> Labels;
    std::span<const TPicturePart> Bevels;
    TPicturePart Picture;
    TTextPart OkButton;
    const char* OkGlyph;
};

const TMainFormLayout& MainFormLayout();
const TAboutFormLayout& AboutFormLayout();
