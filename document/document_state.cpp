/*
 * Defines the one record behind workImage and documentName; reset frees the images, then clears
 * the name.
 */
#include "document/document_state.h"

#include "document/frame_image.h"

namespace vorn {

DocumentState documentState;

void DocumentState::reset() {
    freeImages();
    clearDocumentName();
}

}  // namespace vorn
