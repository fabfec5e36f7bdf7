#pragma once

// The web engine refuses to start as root with its sandbox on, which cannot work there, and ends
// the process. Run as root, the process starts it without the sandbox; call before any thread
// or the application exists. Returns whether it did so.
bool startWebEngineWithoutSandboxAsRoot();
