#pragma once
// Framework message numbers. The input and timer numbers keep the values of the desktop window
// messages they stand for, so tables and traces read the same on every host.
#include <cstdint>

// The host asks the program to close its window (the window's close button, Alt+F4).
inline constexpr uint32_t WM_CLOSE = 0x0010;
// The session is ending (logout, shutdown: SIGTERM or SIGHUP): save what must be kept and end.
inline constexpr uint32_t WM_ENDSESSION = 0x0016;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;

// Key codes of WM_KEYDOWN and WM_KEYUP (param1) for the keys the framework itself knows.
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
// A game controller's buttons, as the host delivers them in key messages (the left stick pushed
// past half way gives the D-pad's codes).
inline constexpr uint32_t VK_GAMEPAD_A = 0xC3;
inline constexpr uint32_t VK_GAMEPAD_B = 0xC4;
inline constexpr uint32_t VK_GAMEPAD_X = 0xC5;
inline constexpr uint32_t VK_GAMEPAD_Y = 0xC6;
inline constexpr uint32_t VK_GAMEPAD_RIGHT_SHOULDER = 0xC7;
inline constexpr uint32_t VK_GAMEPAD_LEFT_SHOULDER = 0xC8;
inline constexpr uint32_t VK_GAMEPAD_DPAD_UP = 0xCB;
inline constexpr uint32_t VK_GAMEPAD_DPAD_DOWN = 0xCC;
inline constexpr uint32_t VK_GAMEPAD_DPAD_LEFT = 0xCD;
inline constexpr uint32_t VK_GAMEPAD_DPAD_RIGHT = 0xCE;
inline constexpr uint32_t VK_GAMEPAD_MENU = 0xCF;
inline constexpr uint32_t VK_GAMEPAD_VIEW = 0xD0;
// Bit 30 of a key message's flags (param3): the key was already down (an auto-repeat).
inline constexpr uint32_t kKeyRepeatFlag = 0x40000000;

// Sent by a control to its parent window; param1 is the command code, param2 the control's id.
inline constexpr uint32_t COMMAND_MESSAGE = 0xFFFF0001;

// Button flags carried in param1 of mouse messages.
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
