// The commands that act at once, without a dialog of parameters: help,
// About, Exit, printing, the movie adjustments (speed, zoom, trails,
// reverse), copying, colours, tick marks or grid lines, and the location.
#pragma once

namespace obk {

void help_index();          // 31
void help_keys();           // 32
void help_commands();       // 33
void help_on_help();        // 35
void show_about_box();      // 36
void exit_program();        // 51
void print_view();          // 52: the report, else the window's picture
void printer_setup();       // 53
void slow_down();           // 68
void speed_up();            // 69
void zoom_in();             // 70
void zoom_out();            // 71
void toggle_jet_trails();   // 72
void reverse_time_speed();  // 73
void copy_view();           // 110
void assign_colors();       // 120
void choose_tick_marks();   // 121
void choose_grid_lines();   // 122
void set_location();        // 130

}  // namespace obk
