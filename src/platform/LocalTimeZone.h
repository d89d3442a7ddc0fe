#pragma once
// Local times are worked out from the system's time zone as it stands when the program starts.
// Without TZ in the environment, the C library looks the system's zone file up again for every date
// it converts (a file-system call each time), and a folder listing converts one date an entry;
// naming the system's own zone file in TZ lets it read the file once. A TZ the user set (also an
// empty one) stays as it is. Call first thing in main, before any thread starts.
void PinLocalTimeZone();
