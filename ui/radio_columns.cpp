#include "ui/radio_columns.h"

#include <gtk/gtk.h>
#include <wx/radiobox.h>

namespace grove {

// On this toolkit a radio box is a frame around a grid of its buttons.
void CentreButtonsInEqualColumns(wxRadioBox* box) {
  GtkWidget* frame = box->GetHandle();
  if (!frame || !GTK_IS_BIN(frame)) return;
  GtkWidget* grid = gtk_bin_get_child(GTK_BIN(frame));
  if (!grid || !GTK_IS_GRID(grid)) return;
  gtk_grid_set_column_homogeneous(GTK_GRID(grid), TRUE);
  GList* buttons = gtk_container_get_children(GTK_CONTAINER(grid));
  for (GList* button = buttons; button; button = button->next)
    gtk_widget_set_halign(GTK_WIDGET(button->data), GTK_ALIGN_CENTER);
  g_list_free(buttons);
  box->InvalidateBestSize();
}

}  // namespace grove
