/*
 * One list of function names drives everything here: it becomes the members of a table of function
 * pointers, the lookups that fill that table, and the names the redirecting macros at the end must
 * match. LoadSdl fills the table and keeps it for the process; SdlFunctions hands it out, and a
 * macro turns a plain SDL call in an including file into a call through it. An SDL name outside
 * the list is not redirected. A file that needs the real SDL names, as the one that fills the
 * table does, defines QEL_SDL_NO_REDIRECT before including this header.
 */
#pragma once
// The SDL library, opened when a window, the sound device, the music or a message box is first
// wanted rather than at program start: a headless run never loads it and the fifty libraries it
// brings. The browser build links it in.
//
// The files that call SDL include this header after <SDL.h>, at the end of their includes: their
// SDL calls then go through the table LoadSdl filled. Each entry point (SdlHost::Open, the sound
// device, the music, the message box) calls LoadSdl first and gives up cleanly when it fails.
#include <SDL.h>

#include <string>

namespace qel::platform {

// Calls X once for each SDL function the program may use, so the table's members and their lookups
// cannot drift apart. The macros at the end are written by hand: a new function needs a line here
// and one there. With only the macro, its use fails to compile because SdlApi has no such member;
// with only the entry here, calls bypass the table and need SDL's own symbol at link time. Outside
// the browser build, one name the library lacks makes the whole load fail, so an entry also sets
// what the installed SDL must offer.
#define QEL_SDL_FUNCTIONS(X)                                                                        \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_SetHint) X(SDL_PollEvent)       \
    X(SDL_WaitEventTimeout) X(SDL_GetTicks64) X(SDL_CreateWindow) X(SDL_DestroyWindow)              \
    X(SDL_SetWindowMinimumSize) X(SDL_SetWindowSize) X(SDL_SetWindowIcon) X(SDL_SetWindowFullscreen) X(SDL_GetWindowSize) \
    X(SDL_GetDisplayUsableBounds) X(SDL_GetMouseState) X(SDL_CreateRenderer) X(SDL_DestroyRenderer)  \
    X(SDL_GetRendererInfo) X(SDL_GetRendererOutputSize) X(SDL_SetRenderDrawColor) X(SDL_RenderClear) \
    X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_CreateTexture) X(SDL_DestroyTexture)                \
    X(SDL_UpdateTexture) X(SDL_LockTexture) X(SDL_UnlockTexture) X(SDL_AllocFormat) X(SDL_FreeFormat) \
    X(SDL_MapRGB) X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_FreeSurface) X(SDL_ShowSimpleMessageBox) \
    X(SDL_GetNumAudioDevices) X(SDL_GetAudioDeviceName) X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice) \
    X(SDL_PauseAudioDevice) X(SDL_LockAudioDevice) X(SDL_UnlockAudioDevice) X(SDL_BuildAudioCVT)     \
    X(SDL_ConvertAudio) X(SDL_NumJoysticks) X(SDL_IsGameController) X(SDL_GameControllerOpen)                \
    X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID)             \
    X(SDL_GameControllerName) X(SDL_SetWindowPosition) X(SDL_GetWindowPosition)             \
    X(SDL_GetDisplayBounds) X(SDL_GetWindowDisplayIndex) X(SDL_GetCurrentVideoDriver)

// The table of SDL entry points. Its members carry SDL's own names, which is what lets a macro
// replace just the front of a call and leave the arguments alone. It must stand before the
// redirecting macros, which would otherwise rewrite the member names.
struct SdlApi {
// decltype takes the pointer type from SDL's own declaration, so arguments and calling convention
// are checked as in a direct call. It does not evaluate its operand and so needs no SDL symbol at
// link time. The leading :: picks SDL's function, not the member of the same name being declared.
#define QEL_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    // Expands to one pointer member for each listed function, each null until the load fills it.
    QEL_SDL_FUNCTIONS(QEL_SDL_MEMBER)
#undef QEL_SDL_MEMBER
};

// Opens the library once; null, with the reason in `error`, when it or a function is missing.
const SdlApi* LoadSdl(std::string& error);
// The functions for the calls below; LoadSdl must have succeeded first.
const SdlApi& SdlFunctions();

}  // namespace qel::platform

#ifndef QEL_SDL_NO_REDIRECT
// These macros take no parameters, so they also redirect a function whose address is taken, not
// just a call. A macro's own name is not expanded again inside its body, so the SDL_InitSubSystem
// after the dot stays the plain member name. Each use runs SdlFunctions again, which costs a null
// test before the call through the pointer.
#define SDL_InitSubSystem (::qel::platform::SdlFunctions().SDL_InitSubSystem)
#define SDL_QuitSubSystem (::qel::platform::SdlFunctions().SDL_QuitSubSystem)
// This reports errors of SDL calls only. When the library itself could not be opened, the reason
// is in the string given to LoadSdl, and a call here would try the load again and abort on
// failure.
#define SDL_GetError (::qel::platform::SdlFunctions().SDL_GetError)
#define SDL_SetHint (::qel::platform::SdlFunctions().SDL_SetHint)
#define SDL_PollEvent (::qel::platform::SdlFunctions().SDL_PollEvent)
#define SDL_WaitEventTimeout (::qel::platform::SdlFunctions().SDL_WaitEventTimeout)
#define SDL_GetTicks64 (::qel::platform::SdlFunctions().SDL_GetTicks64)
#define SDL_CreateWindow (::qel::platform::SdlFunctions().SDL_CreateWindow)
#define SDL_DestroyWindow (::qel::platform::SdlFunctions().SDL_DestroyWindow)
#define SDL_SetWindowMinimumSize (::qel::platform::SdlFunctions().SDL_SetWindowMinimumSize)
#define SDL_SetWindowSize (::qel::platform::SdlFunctions().SDL_SetWindowSize)
#define SDL_SetWindowIcon (::qel::platform::SdlFunctions().SDL_SetWindowIcon)
#define SDL_SetWindowFullscreen (::qel::platform::SdlFunctions().SDL_SetWindowFullscreen)
#define SDL_GetWindowSize (::qel::platform::SdlFunctions().SDL_GetWindowSize)
#define SDL_SetWindowSize (::qel::platform::SdlFunctions().SDL_SetWindowSize)
#define SDL_SetWindowPosition (::qel::platform::SdlFunctions().SDL_SetWindowPosition)
#define SDL_GetWindowPosition (::qel::platform::SdlFunctions().SDL_GetWindowPosition)
#define SDL_GetDisplayBounds (::qel::platform::SdlFunctions().SDL_GetDisplayBounds)
#define SDL_GetWindowDisplayIndex (::qel::platform::SdlFunctions().SDL_GetWindowDisplayIndex)
#define SDL_GetCurrentVideoDriver (::qel::platform::SdlFunctions().SDL_GetCurrentVideoDriver)
#define SDL_GetDisplayUsableBounds (::qel::platform::SdlFunctions().SDL_GetDisplayUsableBounds)
#define SDL_GetMouseState (::qel::platform::SdlFunctions().SDL_GetMouseState)
#define SDL_CreateRenderer (::qel::platform::SdlFunctions().SDL_CreateRenderer)
#define SDL_DestroyRenderer (::qel::platform::SdlFunctions().SDL_DestroyRenderer)
#define SDL_GetRendererInfo (::qel::platform::SdlFunctions().SDL_GetRendererInfo)
#define SDL_GetRendererOutputSize (::qel::platform::SdlFunctions().SDL_GetRendererOutputSize)
#define SDL_SetRenderDrawColor (::qel::platform::SdlFunctions().SDL_SetRenderDrawColor)
#define SDL_RenderClear (::qel::platform::SdlFunctions().SDL_RenderClear)
#define SDL_RenderCopy (::qel::platform::SdlFunctions().SDL_RenderCopy)
#define SDL_RenderPresent (::qel::platform::SdlFunctions().SDL_RenderPresent)
#define SDL_CreateTexture (::qel::platform::SdlFunctions().SDL_CreateTexture)
#define SDL_DestroyTexture (::qel::platform::SdlFunctions().SDL_DestroyTexture)
#define SDL_UpdateTexture (::qel::platform::SdlFunctions().SDL_UpdateTexture)
#define SDL_LockTexture (::qel::platform::SdlFunctions().SDL_LockTexture)
#define SDL_UnlockTexture (::qel::platform::SdlFunctions().SDL_UnlockTexture)
#define SDL_AllocFormat (::qel::platform::SdlFunctions().SDL_AllocFormat)
#define SDL_FreeFormat (::qel::platform::SdlFunctions().SDL_FreeFormat)
#define SDL_MapRGB (::qel::platform::SdlFunctions().SDL_MapRGB)
#define SDL_CreateRGBSurfaceWithFormatFrom (::qel::platform::SdlFunctions().SDL_CreateRGBSurfaceWithFormatFrom)
#define SDL_FreeSurface (::qel::platform::SdlFunctions().SDL_FreeSurface)
#define SDL_ShowSimpleMessageBox (::qel::platform::SdlFunctions().SDL_ShowSimpleMessageBox)
#define SDL_GetNumAudioDevices (::qel::platform::SdlFunctions().SDL_GetNumAudioDevices)
#define SDL_GetAudioDeviceName (::qel::platform::SdlFunctions().SDL_GetAudioDeviceName)
#define SDL_OpenAudioDevice (::qel::platform::SdlFunctions().SDL_OpenAudioDevice)
#define SDL_CloseAudioDevice (::qel::platform::SdlFunctions().SDL_CloseAudioDevice)
#define SDL_PauseAudioDevice (::qel::platform::SdlFunctions().SDL_PauseAudioDevice)
#define SDL_LockAudioDevice (::qel::platform::SdlFunctions().SDL_LockAudioDevice)
#define SDL_UnlockAudioDevice (::qel::platform::SdlFunctions().SDL_UnlockAudioDevice)
#define SDL_BuildAudioCVT (::qel::platform::SdlFunctions().SDL_BuildAudioCVT)
#define SDL_ConvertAudio (::qel::platform::SdlFunctions().SDL_ConvertAudio)
#define SDL_NumJoysticks (::qel::platform::SdlFunctions().SDL_NumJoysticks)
#define SDL_IsGameController (::qel::platform::SdlFunctions().SDL_IsGameController)
#define SDL_GameControllerOpen (::qel::platform::SdlFunctions().SDL_GameControllerOpen)
#define SDL_GameControllerClose (::qel::platform::SdlFunctions().SDL_GameControllerClose)
#define SDL_GameControllerGetJoystick (::qel::platform::SdlFunctions().SDL_GameControllerGetJoystick)
#define SDL_JoystickInstanceID (::qel::platform::SdlFunctions().SDL_JoystickInstanceID)
#define SDL_GameControllerName (::qel::platform::SdlFunctions().SDL_GameControllerName)
#endif
