// The ending taken outside the frame loop. SIGTERM, SIGHUP and SIGINT only set what the frame
// loop answers at its next poll of events, which a long frame or a blocked read never comes to.
// A thread of its own watches: when a signal has stood unanswered for a couple of seconds, it
// writes the unsaved level as kept at the end of the last frame (keepKeptLevel) and ends the
// program as the frame loop would have. A frame that answers in time ends it itself, as before.
#pragma once

// Starts the watch in this process; again in a forked child, where no thread followed.
void startEndingWatch();
// From a signal handler (async-signal-safe): the frame loop is asked to answer the signal.
void noteSignalForWatch(int signalNumber);
// The frame loop polled its events and read its flags: what stood is answered.
void noteFrameAnswers();
// The program's ending, kept by one thread at a time: the frame loop takes it before it keeps
// the work and ends. Taken by the watch, it is never given back and the program ends from there:
// the frame loop then waits for that.
void takeEnding();
// Given back when a test's exit hook came back instead of ending the program.
void giveBackEnding();
// With an exit hook installed the ending is the test's: the watch leaves it to the frame loop.
void setEndingHooked(bool bHooked);
// The socket of the connection to the display (-1: none). Xlib tells the frame loop when the
// display is lost, but only at its next request: a display lost while a frame has not polled
// its events for as long as a signal may stand ends the program from the watch, the work kept,
// with status 1 as the frame loop gives it.
void watchDisplayConnection(int fd);
