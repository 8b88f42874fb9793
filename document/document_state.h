// The document layer's state: the two copies of the document being edited and its name. One
// record, reset to the start-up state in one call; the code reaches its parts by the system's
// own names (workImage, savedImage, documentName).
#pragma once

#include "document/document_name.h"

namespace vorn {

struct FrameFileImage;

struct DocumentState {
    // The two copies, allocated at start (allocateImages) and freed at shutdown (freeImages).
    FrameFileImage* workImage = nullptr;
    FrameFileImage* savedImage = nullptr;
    DocumentName documentName{};

    // No copies (they are freed) and no name.
    void reset();
};

extern DocumentState documentState;

inline FrameFileImage*& workImage = documentState.workImage;
inline FrameFileImage*& savedImage = documentState.savedImage;
inline DocumentName& documentName = documentState.documentName;

}  // namespace vorn
