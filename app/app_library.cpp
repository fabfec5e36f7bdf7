// The App shared library: every app target linked whole, loaded by the host executable.
