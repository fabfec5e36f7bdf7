#pragma once

// What produces the UI's frames; the render pause stops and restores it.
class FrameDispatcher {
 public:
  virtual ~FrameDispatcher() = default;
  virtual void stopFrames() = 0;
  virtual void restoreFrames() = 0;
  virtual void requestFrame() = 0;
  // Whether a window is on screen: shown, and not minimised off the screen.
  virtual bool hasWindowInSight() const = 0;
};
