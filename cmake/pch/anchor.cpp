// The unit that owns a precompiled header; the other targets reuse it.
